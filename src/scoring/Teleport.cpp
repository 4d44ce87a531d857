/*
 * Moves players in three passes over the two lists: controllers off, bodies moved, controllers on.
 * The last pass enables each non-null controller, even one that was off before the call.
 */
#include "scoring/Teleport.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"

namespace rp {

void TeleportPlayers(std::initializer_list<CharacterController*> controllers,
                     std::initializer_list<TeleportMove> moves) {
  for (CharacterController* controller : controllers)
    if (controller) controller->SetEnabled(false);
  for (const TeleportMove& move : moves) {
    if (!move.body || !move.spot) {
      Log::Debug("Points: " + std::string(move.who) + (move.body ? " has no serve marker" : " is not in the scene") +
                 "; not moved");
      // Skips this move only; returning here would leave the controllers switched off.
      continue;
    }
    move.body->SetPosition(move.spot->position());
  }
  for (CharacterController* controller : controllers)
    if (controller) controller->SetEnabled(true);
}

}  // namespace rp
