#pragma once
// A push button. Its caption is a child Text object. A click (press and release on it) or
// activating it while selected (Enter, the pad's A) fires onClick; a button that is not
// interactable, or whose object is inactive, does neither.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;

 private:
  void Fire();
};

}  // namespace rp
