/*
 * Keeps an on/off state, paints it as a check box and flips it on a click or a submit; both go
 * through SetIsOn, so listeners hear only of real changes.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace rp {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // Stored before the listeners run, so one that reads isOn() sees the new state.
  isOn_ = on;
  onValueChanged.Invoke(on);
}

UiRect Toggle::BoxRect(const UiRect& full) const {
  // An element 200 wide and 50 high gets a box side of 31 and an inset of 9.5.
  const float side = std::min(full.height() * 0.62f, full.width());
  const float inset = (full.height() - side) * 0.5f;
  const glm::vec2 min{full.min.x + inset, full.min.y + inset};
  return UiRect{min, min + glm::vec2(side)};
}

void Toggle::Paint(UiDrawList& list, const UiNode& node) {
  PaintBackground(list, node);
  const UiRect box = BoxRect(node.rect);
  const float r = box.width() * 0.22f;
  list.AddRect(node.pixelFrame, box, isOn_ ? theme::kAccent : theme::kFieldBackground, r);
  list.AddRect(node.pixelFrame, box, theme::kText, r, 2.5f);
  if (isOn_) {
    const glm::vec2 o = box.min;
    const float s = box.width();
    list.AddPolygon(node.pixelFrame, {o + glm::vec2(0.22f, 0.52f) * s, o + glm::vec2(0.42f, 0.30f) * s,
                                      o + glm::vec2(0.78f, 0.72f) * s},
                    theme::Rgb(16, 20, 32), s * 0.13f);
  }
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (CanSelect()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
  if (!CanSelect()) return;
  FlashPressed();
  SetIsOn(!isOn_);
}

}  // namespace rp
