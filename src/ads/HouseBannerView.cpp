#include "ads/HouseBannerView.h"

#include "ads/AdPlacement.h"
#include "platform/ads/HouseBannerProvider.h"
#include "platform/core/Time.h"

namespace rp {

void HouseBannerView::OnFrame() {
  if (provider) provider->Update(Time::unscaledTime);
}

void HouseBannerView::Paint(UiDrawList& list, const UiNode& node) {
  if (!provider) return;
  for (const HouseBannerProvider::VisibleBanner& banner : provider->VisibleBanners()) {
    // The banner's corner (or edge middle) at the same point of the canvas: the anchor is both
    // where it sits on the screen and which of its own points sits there.
    const glm::vec2 anchor = AdPlacementAnchor(banner.position);
    const glm::vec2 point = node.rect.min + anchor * node.rect.size();
    UiRect rect;
    rect.min = point - anchor * banner.sizeInPixels;
    rect.max = rect.min + banner.sizeInPixels;
    list.AddRect(node.pixelFrame, rect, banner.content->background, 6.0f);
    const float h = banner.sizeInPixels.y;
    UiRect top = rect, bottom = rect;
    top.min.y = rect.min.y + h * 0.45f;
    bottom.max.y = rect.min.y + h * 0.5f;
    list.AddText(node.pixelFrame, top, banner.content->headline, h * 0.38f, banner.content->textColor,
                 TextAlignment::MiddleCenter, FontStyle::Bold);
    list.AddText(node.pixelFrame, bottom, banner.content->line, h * 0.26f, banner.content->textColor,
                 TextAlignment::MiddleCenter);
  }
}

}  // namespace rp
