#pragma once
// The banner of the phone layout's menus and of the in-match menu, on a canvas of their own
// above everything else. The desktop layout gets neither.
namespace rp {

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

// Gives the in-match menu's advert object its banner (AdMobScript); the menu shows the object
// on phones only, so the banner is requested only there.
void FillInMatchAdvert(Scene& scene, Object& advert);

}  // namespace rp
