/*
 * Works out starting stats from table rows: the computer's from linear rules of a strength level,
 * a person's from a base with the bought boosts and the racquet applied. Lookups by class name
 * fall back to the shared strength rows or to empty fixed stats.
 */
#include "players/PlayerStats.h"

#include <algorithm>

namespace rp {

float LinearStat::At(int level) const {
  // With base 3, perLevel 0.5 and cap 4.5, level 4 gives 5 and is held at 4.5. The floor must not
  // exceed the cap, as std::clamp requires.
  return std::clamp(base + perLevel * static_cast<float>(level), floor, cap);
}

ComputerStrength StrengthAt(const StrengthRules& rules, int level) {
  ComputerStrength out;
  out.stats.speed = rules.speed.At(level);
  out.stats.inaccuracy = rules.inaccuracy.At(level);
  out.stats.extraJumpPower = rules.extraJumpPower.At(level);
  out.stats.energyRegen = rules.energyRegen.At(level);
  out.swingSpeed = rules.swingSpeed.At(level);
  out.botDelaySpeed = rules.botDelaySpeed.At(level);
  return out;
}

const StrengthRules& StatTables::StrengthOf(std::string_view className) const {
  const auto it = strengthByClass.find(className);
  return it != strengthByClass.end() ? it->second : strength;
}

FixedStats StatTables::FixedOf(std::string_view className) const {
  const auto it = fixedByClass.find(className);
  return it != fixedByClass.end() ? it->second : FixedStats{};
}

ProgressedStats SinglePlayerInit(const CharacterStats& base, float swingSpeed, const RacquetBonus& racquet,
                                 const ProgressionBoosts& boosts) {
  ProgressedStats out;
  out.stats = base;
  // Ten points give 10 × 0.01 × 0.5 + 1 = 1.05, so a base of 3.1 becomes 3.255.
  out.stats.speed = base.speed * (static_cast<float>(boosts.speedBoost) * 0.01f * 0.5f + 1.0f);
  // A save file with more accuracy points than the cap must not make the aim error flip sign.
  out.stats.inaccuracy = std::max(0.0f, base.inaccuracy - static_cast<float>(boosts.accuracyBoost) * 0.01f);
  out.stats.extraJumpPower = racquet.smash + base.extraJumpPower + static_cast<float>(boosts.smashPowerBoost) * 0.01f;
  out.swingSpeed = swingSpeed + racquet.swing;
  out.stats.energyRegen = base.energyRegen * (static_cast<float>(boosts.energyBoost) * 0.01f + 1.0f);
  return out;
}

}  // namespace rp
