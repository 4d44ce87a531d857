/*
 * Cross-wires the two menu players: each reads its opponent's aim from the statics the other one
 * writes on a hit, and the first player's start leaves the shared record so that it may strike
 * first.
 */
#include "players/BackgroundBot.h"

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace rp {

BackgroundBot1::BackgroundBot1() : BackgroundRallyPlayer(kBackgroundBot1Profile) {
  opponentAimX = &BackgroundBot2Statics::xTargetHitTo;
  opponentAimZ = &BackgroundBot2Statics::zTargetHitTo;
}

void BackgroundBot1::OnStart() {
  BackgroundRallyPlayer::OnStart();
  BackgroundBot1Statics::lastHitter = std::string(kBackgroundBot1Profile.opponentName);
  // Set after the base start, whose controller start clears this same flag.
  BackgroundBot1Statics::delayStarted = true;
  if (shuttleObject) shuttleObject->SetActive(true);
  if (shuttleBody) shuttleBody->SetVelocity(glm::vec3(0.0f));
}

BackgroundBot2::BackgroundBot2() : BackgroundRallyPlayer(kBackgroundBot2Profile) {
  opponentAimX = &BackgroundBot1Statics::xTargetHitTo;
  opponentAimZ = &BackgroundBot1Statics::zTargetHitTo;
}

}  // namespace rp
