/*
 * Begins the online match and then has this device's player created, with the template and spawn
 * point following from the role the match reports.
 */
#include "onlinematch/GameSetupController.h"

#include "onlinematch/NetworkedObjects.h"
#include "onlinematch/OnlineMatch.h"
#include "platform/core/Log.h"

namespace rp::online {

void GameSetupController::CreatePlayer() {
  Log::Debug("Creating Player");
  // Both pointers must be set before the scene starts; if either is null, the match does not
  // begin.
  if (!objects || !match) return;
  match->Begin();
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  switch (match->role()) {
    case MatchRole::Master:
      objects->Create(TemplatePath(kTemplateFolder, "NetsynPlayer1"), kPlayer1Spawn, identity, 0);
      break;
    case MatchRole::Opponent:
      objects->Create(TemplatePath(kTemplateFolder, "NetsynPlayer2"), kPlayer2Spawn, identity, 0);
      break;
    case MatchRole::Watcher: Log::Debug("a third device of the room: watching the match"); break;
  }
}

}  // namespace rp::online
