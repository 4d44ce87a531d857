#pragma once
// The menus' banner on phones. It initialises the banner service when it starts and asks for a
// fresh banner every time the application gains focus, so the player sees a new one on each
// return. Until the banner has loaded, an optional placeholder (the ghost ad) reserves exactly
// the banner's area, so the menu never jumps when the banner appears; a failed load shows the
// no-network object and the reason in the status line.
#include <string>

#include "platform/ads/BannerAdService.h"
#include "platform/core/Component.h"

namespace rp {

class Object;
class RectTransform;
class Text;

class GoogleAdsBanner : public Component {
 public:
  // Identifiers in use.
  std::string _appId;
  std::string _adUnitId;
  BannerHandle _bannerView;
  // Pixels; replaced by the banner's real size once one is created.
  float _bannerViewWidth = 650.0f;
  float _bannerViewHeight = 100.0f;
  // The service's public test identifiers.
  std::string _androidTestAppId = "ca-app-pub-3940256099942544~3347511713";
  std::string _androidTestAdUnitId = "ca-app-pub-3940256099942544/6300978111";
  // The application's own identifiers (settings; empty when not set).
  std::string androidAppId;
  std::string androidUnitId;
  bool useTestIds = true;
  BannerPosition adPlacement = 0;
  BannerSize adType = BannerSize::Standard;
  bool useGhostAd = false;
  RectTransform* ghostAdRectTransform = nullptr;
  Object* noNetworkText = nullptr;
  Text* infoText = nullptr;

  // The provider; the scene builder wires it.
  BannerAdService* service = nullptr;

  void OnStart() override;
  void OnFocus(bool focused) override;
  void OnQuit() override;
  // The banner leaves with the menu: a scene change must not carry it into a match.
  void OnDisable() override;

  void RequestBanner();
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void LoadGhostAd();
  void AdjustLayoutForGhost();
  void UpdateDisplayText(const std::string& text);

 private:
  void DestroyBanner();
};

}  // namespace rp
