#pragma once
// Decisions of a doubles computer player that the rule table cannot express: who of two
// partners goes for the shuttle, and how strong each slot is. Plain functions; the per-slot
// differences come in as values (DoublesSlotRules).
#include <limits>
#include <string_view>

#include <glm/glm.hpp>

#include "players/PlayerStats.h"

namespace rp {

// One stat as a rule of the strength level L: base + perLevel × L, kept within [floor, cap].
struct LinearStat {
  float base = 0.0f;
  float perLevel = 0.0f;
  float floor = -std::numeric_limits<float>::infinity();
  float cap = std::numeric_limits<float>::infinity();
  float At(int level) const;
};

constexpr LinearStat Linear(float base, float perLevel) {
  return {base, perLevel, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
}
constexpr LinearStat AtLeast(float base, float perLevel, float floor) {
  return {base, perLevel, floor, std::numeric_limits<float>::infinity()};
}
constexpr LinearStat AtMost(float base, float perLevel, float cap) {
  return {base, perLevel, -std::numeric_limits<float>::infinity(), cap};
}

struct StrengthRules {
  LinearStat speed, inaccuracy, extraJumpPower, swingSpeed, botDelaySpeed, energyRegen;
};

struct DoublesStrength {
  CharacterStats stats;
  float swingSpeed = 0.0f;     // taken off the swing lock after a serve (s per unit factor)
  float botDelaySpeed = 0.0f;  // how much of the 0.4 s reaction delay may be cut (s)
};
DoublesStrength StrengthAt(const StrengthRules& rules, int level);

// Strictly nearer the opponents' aim point (X, 0, Z) than the partner; three-dimensional
// distances, so the bodies' heights count. An exact tie is false for both partners.
bool ThisBotIsCloser(const glm::vec3& own, const glm::vec3& partner, float aimX, float aimZ);

// Goes for the shuttle: the opponents hit last, it is the nearer partner and the partner is
// not the one who must return the serve; or it is that receiver itself.
bool GoesForShuttle(bool opponentsHitLast, bool closer, int receiver, int ownSlot, int partnerSlot);

}  // namespace rp
