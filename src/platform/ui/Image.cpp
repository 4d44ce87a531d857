/*
 * Paints a rectangle cut to its fill amount, then an outline around the full rectangle, so an
 * empty bar still shows its frame.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace rp {

// Clamping alone would let NaN through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

UiRect Image::FillRect(const UiRect& full) const {
  UiRect r = full;
  r.max.x = full.min.x + full.width() * fillAmount_;
  return r;
}

void Image::Paint(UiDrawList& list, const UiNode& node) {
  if (fillAmount_ > 0.0f) list.AddRect(node.pixelFrame, FillRect(node.rect), color, rounding);
  if (outlineWidth > 0.0f) list.AddRect(node.pixelFrame, node.rect, outlineColor, rounding, outlineWidth);
}

}  // namespace rp
