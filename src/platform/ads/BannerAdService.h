#pragma once
// The banner-ad interface the menus talk to. A provider behind it fetches and shows banner
// adverts; the game only relies on the operations below, so another provider can replace the
// local one without touching the game.
//
// Contract: Initialise comes before any banner is created. Width and height are valid right
// after CreateBanner. A created banner is shown by the provider once it has loaded, unless
// the caller shows it itself. Handlers registered on a banner are called on the main thread,
// from the provider's own update, never from inside Load.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rp {

// Requested banner sizes, in density-independent units (dp) of a phone screen.
enum class BannerSize {
  Standard,         // 320 x 50
  Large,            // 320 x 100
  MediumRectangle,  // 300 x 250
  FullBanner,       // 468 x 60
  Leaderboard,      // 728 x 90
};

struct BannerSizeDp {
  float width = 320.0f;
  float height = 50.0f;
};
BannerSizeDp SizeInDp(BannerSize size);

// Screen position codes of a banner: 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left,
// 5 bottom right, 6 centre; anything else is placed as top.
using BannerPosition = int;

// A banner as the caller sees it; 0 is "no banner".
struct BannerHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(BannerHandle, BannerHandle) = default;
};

// A request with no targeting; the local provider needs nothing more.
struct AdRequest {};

class BannerAdService {
 public:
  virtual ~BannerAdService() = default;

  virtual void Initialise(std::string_view appId) = 0;
  virtual BannerHandle CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position) = 0;
  virtual float BannerWidthInPixels(BannerHandle banner) const = 0;
  virtual float BannerHeightInPixels(BannerHandle banner) const = 0;
  virtual void OnLoaded(BannerHandle banner, std::function<void()> handler) = 0;
  virtual void OnFailedToLoad(BannerHandle banner, std::function<void(const std::string& message)> handler) = 0;
  virtual AdRequest BuildRequest() const { return AdRequest{}; }
  virtual void Load(BannerHandle banner, const AdRequest& request) = 0;
  virtual void Show(BannerHandle banner) = 0;
  virtual void Destroy(BannerHandle banner) = 0;
};

}  // namespace rp
