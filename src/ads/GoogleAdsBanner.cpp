#include "ads/GoogleAdsBanner.h"

#include "ads/AdPlacement.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {
namespace {

// Test identifiers when asked for; else the application's own when set; else keep what is held.
void ChooseIdentifier(std::string& inUse, bool useTest, const std::string& test, const std::string& own) {
  if (useTest)
    inUse = test;
  else if (!own.empty())
    inUse = own;
}

}  // namespace

void GoogleAdsBanner::OnStart() {
  ChooseIdentifier(_appId, useTestIds, _androidTestAppId, androidAppId);
  if (_appId.empty()) UpdateDisplayText("Looks like you forgot to assign the App Id");
  if (service) service->Initialise(_appId);
  // A phone application that starts in the foreground is told it has focus; so are we.
  if (Application::hasFocus) OnFocus(true);
}

void GoogleAdsBanner::OnFocus(bool focused) {
  if (!focused) return;
  DestroyBanner();
  UpdateDisplayText("Refreshing the ad");
  RequestBanner();
}

void GoogleAdsBanner::OnQuit() { DestroyBanner(); }

void GoogleAdsBanner::OnDisable() { DestroyBanner(); }

void GoogleAdsBanner::RequestBanner() {
  if (!service) return;
  ChooseIdentifier(_adUnitId, useTestIds, _androidTestAdUnitId, androidUnitId);
  _bannerView = service->CreateBanner(_adUnitId, adType, adPlacement);
  _bannerViewHeight = service->BannerHeightInPixels(_bannerView);
  _bannerViewWidth = service->BannerWidthInPixels(_bannerView);
  if (useGhostAd && ghostAdRectTransform) LoadGhostAd();
  service->OnFailedToLoad(_bannerView, [this](const std::string& message) { HandleOnAdFailedToLoad(message); });
  service->OnLoaded(_bannerView, [this] { HandleOnAdLoaded(); });
  service->Load(_bannerView, service->BuildRequest());
}

void GoogleAdsBanner::HandleOnAdLoaded() {
  if (ghostAdRectTransform) ghostAdRectTransform->object().SetActive(false);
  if (noNetworkText) noNetworkText->SetActive(false);
  UpdateDisplayText("Ad loaded");
}

void GoogleAdsBanner::HandleOnAdFailedToLoad(const std::string& message) {
  UpdateDisplayText("Failed to load the ad: " + message);
  Log::Debug("Failed to load the ad: " + message);
  if (noNetworkText) noNetworkText->SetActive(true);
}

void GoogleAdsBanner::LoadGhostAd() { AdjustLayoutForGhost(); }

void GoogleAdsBanner::AdjustLayoutForGhost() {
  const glm::vec2 anchor = AdPlacementAnchor(adPlacement);
  RectTransform& rect = *ghostAdRectTransform;
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.pivot = anchor;
  rect.anchoredPosition = {0.0f, 0.0f};
  // The local provider measures banners in the menu canvas's reference pixels, the same units
  // the rectangle uses, so the placeholder covers exactly the banner drawn later.
  rect.sizeDelta = {_bannerViewWidth, _bannerViewHeight};
  rect.object().SetActive(true);
}

void GoogleAdsBanner::UpdateDisplayText(const std::string& text) {
  if (infoText) infoText->text = text;
}

void GoogleAdsBanner::DestroyBanner() {
  if (!_bannerView) return;
  if (service) service->Destroy(_bannerView);
  _bannerView = BannerHandle{};
}

}  // namespace rp
