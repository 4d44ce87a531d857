/*
 * Follows one captured pointer and turns its offset from the centre into a stick value. Down and
 * drag go through ValueAt and Set, which keeps the value for painting and passes it to
 * TouchInputState; lifting that pointer or disabling the joystick goes through Release, which
 * sends zero.
 */
#include "platform/ui/TouchJoystick.h"

#include <algorithm>

#include "platform/ui/TouchInputState.h"
#include "platform/ui/UiTheme.h"

namespace rp {

float TouchJoystick::RadiusFor(const UiRect& rect) const {
  if (radius > 0.0f) return radius;
  // At least 1, so an empty rectangle doesn't make ValueAt divide by zero.
  return std::max(1.0f, 0.5f * std::min(rect.width(), rect.height()));
}

glm::vec2 TouchJoystick::ValueAt(glm::vec2 local, const UiRect& rect) const {
  glm::vec2 v = (local - rect.center()) / RadiusFor(rect);
  float length = glm::length(v);
  if (length > 1.0f) {
    v /= length;
    length = 1.0f;
  }
  const float dz = std::clamp(deadZone, 0.0f, 0.95f);
  if (length <= dz) return glm::vec2(0.0f);
  // With radius 100 and dead zone 0.1, a finger 55 to the right has length 0.55 and gives (0.55 -
  // 0.1) / 0.9 = 0.5. The test above also keeps a zero length out of this division.
  return v * ((length - dz) / (1.0f - dz) / length);
}

void TouchJoystick::Set(glm::vec2 v) {
  value_ = v;
  TouchInputState::instance().SetStick(player, v);
}

void TouchJoystick::Release() {
  if (!pointer_) return;
  pointer_.reset();
  Set(glm::vec2(0.0f));
}

void TouchJoystick::OnPointerDown(const PointerEvent& e) {
  if (pointer_) return;  // one finger steers; others pass through to nothing
  pointer_ = e.pointer;
  Set(ValueAt(e.local, node().rect));
}

void TouchJoystick::OnPointerDrag(const PointerEvent& e) {
  if (pointer_ == e.pointer) Set(ValueAt(e.local, node().rect));
}

void TouchJoystick::OnPointerUp(const PointerEvent& e) {
  if (pointer_ == e.pointer) Release();
}

void TouchJoystick::Paint(UiDrawList& list, const UiNode& node) {
  const float r = RadiusFor(node.rect);
  const glm::vec2 c = node.rect.center();
  list.AddCircle(node.pixelFrame, c, r, theme::Rgb(10, 16, 30, 0.45f));
  list.AddCircle(node.pixelFrame, c, r, theme::Rgb(255, 255, 255, 0.35f), 3.0f);
  // The knob sits where the finger is, held inside the rim.
  glm::vec2 offset = value_;
  const float dz = std::clamp(deadZone, 0.0f, 0.95f);
  const float len = glm::length(offset);
  // Undoes the dead zone scaling of ValueAt: a value of 0.5 goes back to 0.1 + 0.5 * 0.9 = 0.55.
  if (len > 0.0f) offset *= (dz + len * (1.0f - dz)) / len;
  list.AddCircle(node.pixelFrame, c + offset * r * 0.6f, r * 0.4f,
                 dragging() ? theme::Rgb(255, 190, 50, 0.9f) : theme::Rgb(235, 240, 250, 0.75f));
}

}  // namespace rp
