#pragma once
// The local banner provider: no advertising network is reachable from a desktop game, so it
// serves the game's own house banners (invitations to play online, hints) from a catalogue.
// A load completes after a short delay, as a real one would; it fails with a message when the
// catalogue is empty, when the device is marked offline, or when the banner has no unit id.
//
// Time is passed in by the caller (Update), so a windowed run follows the real clock and a
// headless run the simulated one. Loaded and failed handlers run from Update only.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ads/BannerAdService.h"

namespace rp {

struct HouseBanner {
  std::string headline;
  std::string line;
  glm::vec4 background{0.10f, 0.32f, 0.62f, 1.0f};
  glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Empty: for everyone. Otherwise a condition the game checks before offering it (see offer).
  std::string onlyWhen;
};

struct HouseBannerSettings {
  std::vector<HouseBanner> catalogue;
  double loadDelaySeconds = 0.6;
  bool offline = false;
  float pixelsPerDp = 2.0f;  // screen pixels per density-independent unit
  // Whether a banner may be shown now (a hint that only fits some players); empty: all may.
  std::function<bool(const HouseBanner&)> offer;
};

class HouseBannerProvider : public BannerAdService {
 public:
  explicit HouseBannerProvider(HouseBannerSettings settings);

  void Initialise(std::string_view appId) override;
  BannerHandle CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position) override;
  float BannerWidthInPixels(BannerHandle banner) const override;
  float BannerHeightInPixels(BannerHandle banner) const override;
  void OnLoaded(BannerHandle banner, std::function<void()> handler) override;
  void OnFailedToLoad(BannerHandle banner, std::function<void(const std::string&)> handler) override;
  void Load(BannerHandle banner, const AdRequest& request) override;
  void Show(BannerHandle banner) override;
  void Destroy(BannerHandle banner) override;

  // Completes the loads that are due at nowSeconds (any monotonic clock in seconds).
  void Update(double nowSeconds);

  // What a view draws: every live banner that is visible.
  struct VisibleBanner {
    BannerHandle handle;
    BannerPosition position = 0;
    glm::vec2 sizeInPixels{0.0f};
    const HouseBanner* content = nullptr;
  };
  std::vector<VisibleBanner> VisibleBanners() const;

  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }
  std::size_t liveBannerCount() const { return banners_.size(); }
  // The settings can change while the game runs (the offline switch of the options).
  void SetOffline(bool offline) { settings_.offline = offline; }
  void SetPixelsPerDp(float pixelsPerDp);

 private:
  std::size_t NextContent();
  enum class State { Created, Loading, Loaded, Failed };
  struct Banner {
    BannerHandle handle;
    std::string unitId;
    BannerSize size = BannerSize::Standard;
    BannerPosition position = 0;
    State state = State::Created;
    bool visible = false;
    double dueAt = 0.0;
    bool dueSet = false;
    std::size_t content = 0;
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailed;
  };
  Banner* Find(BannerHandle handle);
  const Banner* Find(BannerHandle handle) const;
  // Empty when the load succeeds, else the message for the failed handler.
  std::string FailureReason(const Banner& banner) const;

  HouseBannerSettings settings_;
  bool initialised_ = false;
  std::string appId_;
  std::vector<Banner> banners_;
  std::uint32_t nextId_ = 1;
  std::size_t nextContent_ = 0;  // house banners take turns
};

}  // namespace rp
