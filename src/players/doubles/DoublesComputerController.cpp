/*
 * Decides where a computer player on a shared half walks and when it may swing. Goal first settles
 * whether the shuttle is this player's, then follows it closely or chases the aim point, and
 * otherwise heads home. Its results are offsets from the player's own position, with y held at
 * zero.
 */
#include "players/doubles/DoublesComputerController.h"

#include "platform/core/Transform.h"
#include "players/BotRules.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "setup/Register.h"

namespace rp {

bool DoublesComputerController::MaySwing(const CourtPlayerCore& /*player*/) const {
  return !player_.LastHitterIs(player_.doubles().partnerName);
}

glm::vec3 DoublesComputerController::Goal(CourtPlayerCore& p, const glm::vec3& own, const glm::vec3& ball,
                                          bool opponentHitLast) {
  const ComputerRules& rules = p.rules().computer;
  const float aimX = p.opponentAimX ? *p.opponentAimX : own.x;
  const float aimZ = p.opponentAimZ ? *p.opponentAimZ : own.z;
  // Without a partner in the scene this player covers the half alone.
  const bool closer = !player_.partnerPosition || ThisBotIsCloser(own, player_.partnerPosition->position(), aimX, aimZ);
  if (GoesForShuttle(opponentHitLast, closer, PointsStatics::doublesReceiver, p.profile().slot,
                     player_.doubles().partnerSlot)) {
    // A close shuttle is followed at once, without the reaction delay.
    if (ShuttleClose(ball, own, rules)) return {ball.x - own.x, 0.0f, ball.z - own.z};
    p.StartRoutine(DelayBotReaction(p));
    // A zero offset keeps the player standing until the flag is set.
    if (!delayStarted()) return glm::vec3(0.0f);
    const glm::vec3 chase = ChasePoint(aimX, aimZ, p.profile().mirror, rules);
    return {chase.x - own.x, 0.0f, chase.z - own.z};
  }
  // Clearing the flag makes the next chase wait for its reaction again.
  delayStarted() = false;
  const glm::vec3 home = player_.doublesPosition ? player_.doublesPosition->position() : own;
  return {home.x - own.x, 0.0f, home.z - own.z};
}

}  // namespace rp
