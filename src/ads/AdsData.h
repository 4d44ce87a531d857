#pragma once
// The banner settings of data/ads.toml: the application's own identifiers, whether the test
// identifiers are used, where the menus' banner goes, and the house banners the local provider
// serves. A missing file or a bad value is logged and the default kept; a missing or empty
// catalogue is allowed (the banner then fails to load, as it would with no adverts to give).
#include <filesystem>
#include <string>

#include "platform/ads/HouseBannerProvider.h"

namespace rp {

struct AdsData {
  std::string appId;       // the application's own identifier; empty: not set
  std::string bannerUnitId;
  bool useTestIds = true;
  int menuPlacement = 1;   // screen position code of the menus' banner (bottom)
  HouseBannerSettings houseBanners;
};

// A house banner's only_when: shown only to a player with points left to spend.
inline constexpr const char* kOnlyWithUnspentPoints = "unspent_points";

AdsData LoadAdsData(const std::filesystem::path& file);

}  // namespace rp
