/*
 * Puts the advert banner over the phone menus, makes room for it, and equips the in-match advert.
 * All of it draws on the same LocalAds data and provider, so the strip kept free follows the
 * configured placement and scale. LeaveRoomForMenuBanner has to run once, after the screens have
 * been registered, because it shifts them from where they stand.
 */
#include "scenes/PhoneBanner.h"

#include "ads/AdMobScript.h"
#include "ads/GoogleAdsBanner.h"
#include "ads/HouseBannerView.h"
#include "ads/LocalAds.h"
#include "platform/core/Transform.h"
#include "scenes/MenuScreens.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace rp {
namespace {

constexpr int kBannerSortOrder = 50;  // above the menus and the HUD
constexpr float kScreenHeight = 720.0f;  // reference units of a menu screen
constexpr float kBannerGap = 8.0f;       // between the banner and the screen above it
const glm::vec4 kGhostColour{0.16f, 0.18f, 0.22f, 0.85f};

}  // namespace

void AddPhoneMenuBanner(Scene& scene, bool phone) {
  if (!phone) return;
  const AdsData& data = LocalAds::Data();
  HouseBannerProvider& provider = LocalAds::Provider();

  Object& canvas = ui::CreateCanvas(scene, PhoneBannerNames::kCanvas, kBannerSortOrder);
  Object& banner = ui::CreateElement(scene, canvas, PhoneBannerNames::kBanner, UiPlace::Fill());
  banner.AddComponent<HouseBannerView>().provider = &provider;

  Image& ghost = ui::CreatePanel(scene, canvas, PhoneBannerNames::kGhost,
                                 UiPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, {650.0f, 100.0f}), kGhostColour, 6.0f);
  ui::CreateText(scene, ghost.object(), "Label", UiPlace::Fill(), "AD", 26.0f, FontStyle::Bold);
  // The placeholder and the no-network text start hidden and are handed to GoogleAdsBanner below.
  ghost.object().SetActive(false);

  Text& noNetwork = ui::CreateText(scene, canvas, PhoneBannerNames::kNoNetwork,
                                   UiPlace::At({0.5f, 0.0f}, {0.0f, 110.0f}, {900.0f, 30.0f}),
                                   "No network: the banner comes back when you do", 20.0f);
  noNetwork.object().SetActive(false);
  Text& info = ui::CreateText(scene, canvas, PhoneBannerNames::kInfo,
                              UiPlace::At({0.0f, 1.0f}, {12.0f, -8.0f}, {600.0f, 24.0f}, {0.0f, 1.0f}), "", 16.0f,
                              FontStyle::Regular, TextAlignment::MiddleLeft);

  auto& ads = banner.AddComponent<GoogleAdsBanner>();
  // The same provider as the HouseBannerView on this object, so requesting and drawing deal with
  // one source.
  ads.service = &provider;
  ads.androidAppId = data.appId;
  ads.androidUnitId = data.bannerUnitId;
  ads.useTestIds = data.useTestIds;
  ads.adPlacement = data.menuPlacement;
  ads.useGhostAd = true;
  ads.ghostAdRectTransform = ghost.object().GetComponent<RectTransform>();
  ads.noNetworkText = &noNetwork.object();
  ads.infoText = &info;
}

float MenuBannerHeight() {
  // The size is in dp and the layout in reference units: 50 dp at 2 units per dp would take 100.
  return SizeInDp(BannerSize::Standard).height * LocalAds::Data().houseBanners.pixelsPerDp;
}

void LeaveRoomForMenuBanner(MenuScreens& screens, bool phone) {
  if (!phone) return;
  // Position codes: 0, 2, 3 along the top; 1, 4, 5 along the bottom; 6 (the centre) leaves
  // no strip to keep free.
  const int placement = LocalAds::Data().menuPlacement;
  const bool top = placement == 0 || placement == 2 || placement == 3;
  const bool bottom = placement == 1 || placement == 4 || placement == 5;
  // Codes outside the known range also end here, leaving the screens untouched.
  if (!top && !bottom) return;
  const float room = MenuBannerHeight() + kBannerGap;
  // With a 100-unit banner, room is 108 and scale 612 / 720 = 0.85. Moved up by 54, a full screen
  // then spans -252 to 360, exactly 108 clear of the bottom edge at -360.
  const float scale = (kScreenHeight - room) / kScreenHeight;
  for (Object* screen : screens.all()) {
    auto* rect = screen->GetComponent<RectTransform>();
    if (!rect) continue;
    // Scaled about its middle, then moved half the room away from the banner's edge.
    screen->transform.SetLocalScale({scale, scale, 1.0f});
    // Added to the current position, so a second call would move the screens again.
    rect->anchoredPosition.y += (bottom ? 0.5f : -0.5f) * room;
  }
}

void FillInMatchAdvert(Scene&, Object& advert) {
  HouseBannerProvider& provider = LocalAds::Provider();
  advert.AddComponent<HouseBannerView>().provider = &provider;
  auto& script = advert.AddComponent<AdMobScript>();
  script.service = &provider;
  script.appId = LocalAds::Data().appId;
}

}  // namespace rp
