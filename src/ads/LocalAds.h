#pragma once
// The process's one banner provider: the local house-banner provider, set up from data/ads.toml
// and the settings store's "deviceOffline" switch. Banners belong to the provider, not to a
// scene, so a banner destroyed by one scene is gone for the next as well.
#include "ads/AdsData.h"
#include "platform/ads/HouseBannerProvider.h"

namespace rp {

struct LocalAds {
  // The settings key that marks the device as offline (bool, default false): every banner
  // then fails to load, as it would with no network.
  static constexpr const char* kOfflineKey = "deviceOffline";

  static HouseBannerProvider& Provider();
  static const AdsData& Data();
  // Tests: forget the provider; the next call builds it again from the files.
  static void ResetForTests();
};

}  // namespace rp
