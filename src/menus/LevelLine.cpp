/*
 * Rebuilds the caption from the shared player level on every frame.
 */
#include "menus/LevelLine.h"

#include <string>

#include "platform/ui/Text.h"
#include "setup/Register.h"

namespace rp {

void LevelLine::OnFrame() {
  if (text) text->text = "LEVEL " + std::to_string(PlayerMovementStatics::playerLevel);
}

}  // namespace rp
