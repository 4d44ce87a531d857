/*
 * Turns any number of pointers on one button into a single hold in TouchInputState: the first one
 * down presses, the last one up releases.
 */
#include "platform/ui/TouchButton.h"

#include <algorithm>

#include "platform/ui/TouchInputState.h"

namespace rp {

void TouchButton::OnPointerDown(const PointerEvent& e) {
  // A second finger only joins the set; another Press would raise the holder count twice against
  // one Release.
  if (!pointers_.empty()) {
    pointers_.insert(e.pointer);
    return;
  }
  pointers_.insert(e.pointer);
  // Remember what was pressed so the release matches even if the fields change meanwhile.
  pressedPlayer_ = player;
  pressedAction_ = action;
  TouchInputState::instance().Press(pressedPlayer_, pressedAction_);
}

void TouchButton::OnPointerUp(const PointerEvent& e) {
  if (pointers_.erase(e.pointer) == 0 || !pointers_.empty()) return;
  TouchInputState::instance().Release(pressedPlayer_, pressedAction_);
}

void TouchButton::OnUiDisable() {
  // With no pointer down this button holds nothing, and a Release would take away the hold of
  // another button feeding the same action.
  if (pointers_.empty()) return;
  pointers_.clear();
  TouchInputState::instance().Release(pressedPlayer_, pressedAction_);
}

void TouchButton::Paint(UiDrawList& list, const UiNode& node) {
  const float r = 0.5f * std::min(node.rect.width(), node.rect.height());
  const glm::vec2 c = node.rect.center();
  list.AddCircle(node.pixelFrame, c, r, held() ? theme::Rgb(255, 190, 50, 0.85f) : theme::Rgb(10, 16, 30, 0.5f));
  list.AddCircle(node.pixelFrame, c, r, theme::Rgb(255, 255, 255, 0.4f), 3.0f);
  list.AddText(node.pixelFrame, node.rect, label, fontSize, held() ? theme::Rgb(16, 20, 32) : theme::kText,
               TextAlignment::MiddleCenter, FontStyle::Bold);
}

}  // namespace rp
