/*
 * Draws a label as one text command, preceded by an offset copy when it has a shadow, so that the
 * text lies on top.
 */
#include "platform/ui/Text.h"

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"

namespace rp {

void Text::Paint(UiDrawList& list, const UiNode& node) {
  // The caption of a button that cannot be used fades with it.
  glm::vec4 shown = color;
  // The search starts at the label's own object and ends at the nearest Selectable; ones further
  // up have no effect.
  for (const Object* o = &object(); o; o = o->parent())
    if (const auto* owner = o->GetComponent<Selectable>()) {
      if (!owner->interactable()) shown.a *= 0.45f;
      break;
    }
  if (shadowColor.a > 0.0f) {
    glm::vec4 shade = shadowColor;
    // The shadow fades with the text: 0.5 under a disabled, otherwise opaque label becomes 0.225.
    shade.a *= shown.a;
    if (UiDrawCommand* c = list.AddText(node.pixelFrame * ui2d::Translate(shadowOffset), node.rect, text, fontSize,
                                        shade, alignment, style))
      c->shrinkToFit = shrinkToFit;
  }
  if (UiDrawCommand* c = list.AddText(node.pixelFrame, node.rect, text, fontSize, shown, alignment, style))
    c->shrinkToFit = shrinkToFit;
}

}  // namespace rp
