#pragma once
// The banner of the phone layout's menus and of the in-match menu, on a canvas of their own
// above everything else. The desktop layout gets neither.
namespace rp {

class MenuScreens;
class Object;
class Scene;

// Names the tests and the menus look the pieces up by.
struct PhoneBannerNames {
  static constexpr const char* kCanvas = "BannerCanvas";
  static constexpr const char* kBanner = "MenuBanner";        // carries GoogleAdsBanner
  static constexpr const char* kGhost = "GhostAd";            // the placeholder rectangle
  static constexpr const char* kNoNetwork = "NoNetworkText";
  static constexpr const char* kInfo = "AdInfoText";
};

// The menus' banner: GoogleAdsBanner with its placeholder, status line and no-network text.
// Adds nothing unless phone is true.
void AddPhoneMenuBanner(Scene& scene, bool phone);

// Makes every menu screen leave the banner's strip free: each screen is drawn a little
// smaller, in the part of the canvas the banner does not take (above a bottom banner, below a
// top one), so no button sits under it. Does nothing unless phone is true.
void LeaveRoomForMenuBanner(MenuScreens& screens, bool phone);

// The reference units the menus' banner takes from its edge of the screen.
float MenuBannerHeight();

// Gives the in-match menu's advert object its banner (AdMobScript); the menu shows the object
// on phones only, so the banner is requested only there.
void FillInMatchAdvert(Scene& scene, Object& advert);

}  // namespace rp
