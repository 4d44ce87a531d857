#pragma once
// An on-screen stick. A finger (or the mouse) pressed inside its rectangle drags the knob;
// the knob's offset from the centre, over the radius, is the stick value for its input
// player: x "Move Horizontal" (right +), y "Move Vertical" (up +), measured in the
// joystick's own frame so a turned layout still pushes "up" away from its player. Inside
// the dead zone the value is 0; beyond it the value rises from 0 to 1 at the rim. Letting
// go, or hiding the joystick, returns it to 0.
#include <optional>

#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"

namespace rp {

class TouchJoystick : public UiBehaviour {
 public:
  int player = 0;
  float radius = 0.0f;    // reference units; 0 uses half the rectangle's shorter side
  float deadZone = 0.1f;  // fraction of the radius

  glm::vec2 value() const { return value_; }
  bool dragging() const { return pointer_.has_value(); }
  // The stick value for a point in the joystick's frame.
  glm::vec2 ValueAt(glm::vec2 local, const UiRect& rect) const;

  void Paint(UiDrawList& list, const UiNode& node) override;
  bool raycastTarget() const override { return true; }
  bool handlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnUiDisable() override { Release(); }

 private:
  float RadiusFor(const UiRect& rect) const;
  void Set(glm::vec2 v);
  void Release();

  std::optional<PointerId> pointer_;
  glm::vec2 value_{0.0f};
};

}  // namespace rp
