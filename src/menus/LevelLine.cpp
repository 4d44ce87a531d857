/*
 * Rewrites both labels every frame from the current career values, so no change has to be
 * announced.
 */
#include "menus/LevelLine.h"

#include <string>

#include "platform/ui/Text.h"
#include "progression/SaveSystem.h"
#include "setup/Register.h"

namespace rp {

void LevelLine::OnFrame() {
  if (text) text->text = "LEVEL " + std::to_string(PlayerMovementStatics::playerLevel);
  if (notice) notice->text = SaveSystem::CareerNotice();
}

}  // namespace rp
