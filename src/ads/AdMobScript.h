#pragma once
// The smaller banner component with fixed choices: a standard banner at the top of the screen
// with the service's public test unit, shown as soon as it has loaded. Hiding the object takes
// the banner down; showing it again (the in-match menu opened once more) requests a new one.
#include <string>

#include "platform/ads/BannerAdService.h"
#include "platform/core/Component.h"

namespace rp {

class AdMobScript : public Component {
 public:
  static constexpr const char* kTestBannerUnitId = "ca-app-pub-3940256099942544/6300978111";

  // The application's own identifier (a setting).
  std::string appId;
  BannerAdService* service = nullptr;  // wired by the scene builder

  void OnStart() override;
  void OnEnable() override;
  void OnQuit() override;
  void OnDisable() override;

  void RequestBanner();
  void DisplayBanner();

  BannerHandle banner() const { return bannerView_; }

 private:
  void DestroyBanner();
  BannerHandle bannerView_;
  bool started_ = false;
};

}  // namespace rp
