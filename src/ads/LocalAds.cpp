/*
 * Builds the banner provider on first use and keeps it beside the data it came from. Both
 * accessors go through Shared, so either may be called first. The offline switch is read only
 * while building.
 */
#include "ads/LocalAds.h"

#include <memory>

#include "platform/core/DataPath.h"
#include "platform/store/SettingsStore.h"
#include "setup/Register.h"

namespace rp {
namespace {

struct State {
  AdsData data;
  std::unique_ptr<HouseBannerProvider> provider;
};

State& Shared() {
  static State state;
  if (!state.provider) {
    state.data = LoadAdsData(DataPath("ads.toml"));
    HouseBannerSettings settings = state.data.houseBanners;
    settings.offline = SettingsStore::Instance().GetBool(LocalAds::kOfflineKey, false);
    // A hint to spend points means nothing to a player who has none.
    settings.offer = [](const HouseBanner& banner) {
      // Points are read at each call, so spending them changes the answer without a rebuild.
      return banner.onlyWhen.empty() || PlayerMovementStatics::playerPoints > 0;
    };
    state.provider = std::make_unique<HouseBannerProvider>(std::move(settings));
  }
  return state;
}

}  // namespace

HouseBannerProvider& LocalAds::Provider() { return *Shared().provider; }
const AdsData& LocalAds::Data() { return Shared().data; }
// References from an earlier Provider call dangle after this.
void LocalAds::ResetForTests() { Shared().provider.reset(); }

}  // namespace rp
