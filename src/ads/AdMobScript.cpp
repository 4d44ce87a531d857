#include "ads/AdMobScript.h"

namespace rp {

void AdMobScript::OnStart() {
  if (!service) return;
  service->Initialise(appId);
  started_ = true;
  RequestBanner();
}

// The first request is the start's; later ones replace the banner the last hiding took down.
void AdMobScript::OnEnable() {
  if (started_) RequestBanner();
}

void AdMobScript::RequestBanner() {
  if (!service) return;
  DestroyBanner();
  bannerView_ = service->CreateBanner(kTestBannerUnitId, BannerSize::Standard, /*top*/ 0);
  service->OnLoaded(bannerView_, [this] { DisplayBanner(); });
  service->Load(bannerView_, service->BuildRequest());
}

void AdMobScript::DisplayBanner() {
  if (service && bannerView_) service->Show(bannerView_);
}

// Quitting removes the banner; so does leaving the scene that carries it.
void AdMobScript::OnQuit() { DestroyBanner(); }
void AdMobScript::OnDisable() { DestroyBanner(); }

void AdMobScript::DestroyBanner() {
  if (!bannerView_) return;
  if (service) service->Destroy(bannerView_);
  bannerView_ = BannerHandle{};
}

}  // namespace rp
