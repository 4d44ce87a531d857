/*
 * Fires onClick for a pointer click or a submit, but only while the button can be selected.
 */
#include "platform/ui/Button.h"

namespace rp {

void Button::Fire() {
  if (!CanSelect()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Fire(); }

void Button::OnSubmit() {
  // Checked before Fire() does so, or a disabled button would still flash.
  if (!CanSelect()) return;
  FlashPressed();
  Fire();
}

}  // namespace rp
