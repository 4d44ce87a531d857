/*
 * Pure calculations that turn a strength level into stats and settle which partner plays the
 * shuttle.
 */
#include "players/doubles/DoublesComputerRules.h"

#include <algorithm>

namespace rp {
float LinearStat::At(int level) const {
  // For AtLeast(0.5, -0.1, 0.05), level 5 computes 0 and is raised to 0.05. The floor must not
  // exceed the cap, as std::clamp requires.
  return std::clamp(base + perLevel * static_cast<float>(level), floor, cap);
}

DoublesStrength StrengthAt(const StrengthRules& rules, int level) {
  DoublesStrength out;
  out.stats.speed = rules.speed.At(level);
  out.stats.inaccuracy = rules.inaccuracy.At(level);
  out.stats.extraJumpPower = rules.extraJumpPower.At(level);
  out.stats.energyRegen = rules.energyRegen.At(level);
  out.swingSpeed = rules.swingSpeed.At(level);
  out.botDelaySpeed = rules.botDelaySpeed.At(level);
  return out;
}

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
