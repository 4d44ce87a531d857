/*
 * Settles which of two partners plays the shuttle, from their distances to the aim point and the
 * serve's designated receiver.
 */
#include "players/doubles/DoublesComputerRules.h"

#include <algorithm>

namespace rp {

bool ThisBotIsCloser(const glm::vec3& own, const glm::vec3& partner, float aimX, float aimZ) {
  const glm::vec3 aim(aimX, 0.0f, aimZ);
  return glm::distance(own, aim) < glm::distance(partner, aim);
}

bool GoesForShuttle(bool opponentsHitLast, bool closer, int receiver, int ownSlot, int partnerSlot) {
  // Tested first, so the receiver goes even when its partner stands nearer.
  if (receiver == ownSlot) return true;
  return opponentsHitLast && closer && receiver != partnerSlot;
}

}  // namespace rp
