#pragma once
// An on-screen button for one input action ("Clear", "Drive", "Drop", "Jump") of one input
// player: held while any finger (or the mouse) that pressed it is down; each press counts
// once. Hiding it lets go.
#include <set>
#include <string>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiTheme.h"

namespace rp {

class TouchButton : public UiBehaviour {
 public:
  int player = 0;
  std::string action = "Jump";
  std::string label;  // drawn as is; empty shows nothing
  float fontSize = 26.0f;

  bool held() const { return !pointers_.empty(); }

  void Paint(UiDrawList& list, const UiNode& node) override;
  bool raycastTarget() const override { return true; }
  bool handlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnUiDisable() override;

 private:
  std::set<PointerId> pointers_;
  int pressedPlayer_ = 0;
  std::string pressedAction_;
};

}  // namespace rp
