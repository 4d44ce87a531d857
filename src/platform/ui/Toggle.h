#pragma once
// An on/off switch drawn as a check box at the left of its rectangle; its caption is a
// child Text object placed right of the box. A click or activation flips it and fires
// onValueChanged with the new state.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  // The check box in the element's frame.
  UiRect BoxRect(const UiRect& full) const;

  void Paint(UiDrawList& list, const UiNode& node) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;

 private:
  bool isOn_ = false;
};

}  // namespace rp
