/*
 * Tracks the interaction state of a focusable element and picks its fill colour from it. Pointer
 * and enable events change a few stored values, and state() derives the look from them on each
 * call. Selection is not stored here: the current event system holds it, and without one nothing
 * counts as selected.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"

namespace rp {
namespace {
constexpr double kFlashSeconds = 0.12;
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) {
    // Drops held presses so the element does not look pressed when enabled again; a release
    // arriving later finds zero and is ignored.
    pointersDown_ = 0;
    ClosePopup();
  }
}

bool Selectable::IsSelected() const {
  const EventSystem* events = EventSystem::current();
  return events && events->selected() == this;
}

bool Selectable::pressed() const { return pointersDown_ > 0 || Time::unscaledTime < flashUntil_; }

// The order sets the priority: disabled beats pressed, then hovered, then selected.
SelectionState Selectable::state() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pressed()) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  if (IsSelected()) return SelectionState::Selected;
  return SelectionState::Normal;
}

glm::vec4 Selectable::CurrentColor() const {
  switch (state()) {
    case SelectionState::Disabled: return colors.disabled;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Selected: return colors.selected;
    case SelectionState::Normal: break;
  }
  return colors.normal;
}

bool Selectable::Select() {
  EventSystem* events = EventSystem::current();
  return events && events->SetSelected(this);
}

void Selectable::OnPointerDown(const PointerEvent&) {
  // A count, not a flag: with two pointers down, lifting one keeps the element pressed.
  if (interactable_) ++pointersDown_;
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (pointersDown_ > 0) --pointersDown_;
}

// Clears the passing states so that none of them shows when the element comes back.
void Selectable::OnUiDisable() {
  hovered_ = false;
  pointersDown_ = 0;
  flashUntil_ = -1.0;
  ClosePopup();
}

void Selectable::FlashPressed() { flashUntil_ = Time::unscaledTime + kFlashSeconds; }

void Selectable::PaintBackground(UiDrawList& list, const UiNode& node) const {
  if (!drawBackground) return;
  list.AddRect(node.pixelFrame, node.rect, CurrentColor(), rounding);
  // SetInteractable does not clear the selection, so a disabled element can still be selected; it
  // gets no border.
  if (IsSelected() && interactable_) {
    // The border sits just inside the edge so it never overlaps a neighbour.
    list.AddRect(node.pixelFrame, node.rect, theme::kAccent, rounding, theme::kFocusBorder);
  }
}

void Selectable::Paint(UiDrawList& list, const UiNode& node) { PaintBackground(list, node); }

}  // namespace rp
