#include "platform/ui/Text.h"

namespace rp {

void Text::Paint(UiDrawList& list, const UiNode& node) {
  list.AddText(node.pixelFrame, node.rect, text, fontSize, color, alignment, style);
}

}  // namespace rp
