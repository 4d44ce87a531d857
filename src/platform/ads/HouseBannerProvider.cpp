/*
 * Keeps a list of banner records, each with its own load state. Load only marks a record; Update
 * sets its due time and, once that has come, settles the outcome, picks the content and runs the
 * handler. Callers hold handles that are looked up on each call, so one whose banner was destroyed
 * is ignored or measures zero.
 */
#include "platform/ads/HouseBannerProvider.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace rp {

BannerSizeDp SizeInDp(BannerSize size) {
  switch (size) {
    case BannerSize::Standard: return {320.0f, 50.0f};
    case BannerSize::Large: return {320.0f, 100.0f};
    case BannerSize::MediumRectangle: return {300.0f, 250.0f};
    case BannerSize::FullBanner: return {468.0f, 60.0f};
    case BannerSize::Leaderboard: return {728.0f, 90.0f};
  }
  return {320.0f, 50.0f};
}

HouseBannerProvider::HouseBannerProvider(HouseBannerSettings settings) : settings_(std::move(settings)) {
  SetPixelsPerDp(settings_.pixelsPerDp);
}

void HouseBannerProvider::SetPixelsPerDp(float pixelsPerDp) {
  // Zero, negative and NaN factors all fail this comparison and become 1.
  settings_.pixelsPerDp = pixelsPerDp > 0.0f ? pixelsPerDp : 1.0f;
}

void HouseBannerProvider::Initialise(std::string_view appId) {
  initialised_ = true;
  appId_ = std::string(appId);
  Log::Debug("House banners ready for app id '" + appId_ + "'");
}

BannerHandle HouseBannerProvider::CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position) {
  Banner banner;
  // Ids start at 1, which leaves 0 to mean no banner.
  banner.handle = BannerHandle{nextId_++};
  banner.unitId = std::string(unitId);
  banner.size = size;
  banner.position = position;
  banners_.push_back(std::move(banner));
  return banners_.back().handle;
}

float HouseBannerProvider::BannerWidthInPixels(BannerHandle handle) const {
  const Banner* banner = Find(handle);
  return banner ? SizeInDp(banner->size).width * settings_.pixelsPerDp : 0.0f;
}

float HouseBannerProvider::BannerHeightInPixels(BannerHandle handle) const {
  const Banner* banner = Find(handle);
  return banner ? SizeInDp(banner->size).height * settings_.pixelsPerDp : 0.0f;
}

void HouseBannerProvider::OnLoaded(BannerHandle handle, std::function<void()> handler) {
  if (Banner* banner = Find(handle)) banner->onLoaded = std::move(handler);
}

void HouseBannerProvider::OnFailedToLoad(BannerHandle handle, std::function<void(const std::string&)> handler) {
  if (Banner* banner = Find(handle)) banner->onFailed = std::move(handler);
}

void HouseBannerProvider::Load(BannerHandle handle, const AdRequest&) {
  Banner* banner = Find(handle);
  if (!banner) return;
  // A repeated Load starts the delay over. The visible flag is left alone, so a banner already on
  // screen stays there while it loads again.
  banner->state = State::Loading;
  banner->dueSet = false;  // the delay counts from the next Update, whatever clock it brings
}

void HouseBannerProvider::Show(BannerHandle handle) {
  // A Show before the load is done has no effect and is not remembered; a successful load makes
  // the banner visible anyway.
  if (Banner* banner = Find(handle); banner && banner->state == State::Loaded) banner->visible = true;
}

void HouseBannerProvider::Destroy(BannerHandle handle) {
  std::erase_if(banners_, [handle](const Banner& b) { return b.handle == handle; });
}

std::string HouseBannerProvider::FailureReason(const Banner& banner) const {
  // Asked when the load falls due, so going offline during the delay fails it too. The first
  // reason that applies is the one reported.
  if (!initialised_) return "the banner service was not initialised";
  if (settings_.offline) return "No network connection";
  if (banner.unitId.empty()) return "No ad unit id";
  if (settings_.catalogue.empty()) return "No house banners to show";
  return {};
}

// Needs a catalogue that is not empty, since the count is a divisor; Update calls it only after
// FailureReason has ruled that out.
std::size_t HouseBannerProvider::NextContent() {
  // The catalogue in turn, passing over banners not on offer now; all of them when none is.
  const std::size_t count = settings_.catalogue.size();
  // With 3 banners, nextContent_ at 4 and only index 0 on offer, this tries 1, 2 and 0, returns 0
  // and leaves nextContent_ at 7.
  for (std::size_t tried = 0; tried < count; ++tried) {
    const std::size_t at = nextContent_++ % count;
    if (!settings_.offer || settings_.offer(settings_.catalogue[at])) return at;
  }
  return nextContent_++ % count;
}

void HouseBannerProvider::Update(double nowSeconds) {
  // Handlers may create or destroy banners, so collect the finished loads first and call
  // them by handle afterwards.
  std::vector<BannerHandle> finished;
  for (Banner& banner : banners_) {
    if (banner.state != State::Loading) continue;
    if (!banner.dueSet) {
      banner.dueAt = nowSeconds + settings_.loadDelaySeconds;
      banner.dueSet = true;
    }
    if (nowSeconds >= banner.dueAt) finished.push_back(banner.handle);
  }
  for (BannerHandle handle : finished) {
    // Looked up afresh each time, because an earlier handler may have destroyed this banner or
    // made the vector move its records.
    Banner* banner = Find(handle);
    if (!banner) continue;
    const std::string reason = FailureReason(*banner);
    if (reason.empty()) {
      banner->state = State::Loaded;
      banner->content = NextContent();
      banner->visible = true;
      // Runs a copy of the handler, because the handler may destroy its own banner or create
      // another, and the stored function would then be destroyed or moved during the call.
      if (auto handler = banner->onLoaded) handler();
    } else {
      banner->state = State::Failed;
      banner->visible = false;
      if (auto handler = banner->onFailed) handler(reason);
    }
  }
}

std::vector<HouseBannerProvider::VisibleBanner> HouseBannerProvider::VisibleBanners() const {
  std::vector<VisibleBanner> out;
  for (const Banner& banner : banners_) {
    if (!banner.visible || settings_.catalogue.empty()) continue;
    // The content pointer leads into this provider's own catalogue, so it must not be used once
    // the provider is gone.
    out.push_back({banner.handle, banner.position,
                   {BannerWidthInPixels(banner.handle), BannerHeightInPixels(banner.handle)},
                   &settings_.catalogue[banner.content % settings_.catalogue.size()]});
  }
  return out;
}

// The pointer holds only until banners_ next grows or loses a record.
HouseBannerProvider::Banner* HouseBannerProvider::Find(BannerHandle handle) {
  for (Banner& banner : banners_)
    if (banner.handle == handle) return &banner;
  return nullptr;
}

const HouseBannerProvider::Banner* HouseBannerProvider::Find(BannerHandle handle) const {
  for (const Banner& banner : banners_)
    if (banner.handle == handle) return &banner;
  return nullptr;
}

}  // namespace rp
