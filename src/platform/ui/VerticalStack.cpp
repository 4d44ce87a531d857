/*
 * Places each active child one step below the previous.
 */
#include "platform/ui/VerticalStack.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace rp {

void VerticalStack::OnFrame() {
  float y = top;
  for (Object* child : object().children()) {
    // Skipped before y moves, so a hidden child leaves no gap.
    if (child->destroyed() || !child->activeSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
    y -= step;
  }
}

}  // namespace rp
