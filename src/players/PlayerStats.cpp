/*
 * Holds the stat tables and the formulas that turn boosts or a bot level into stats. The functions
 * keep no state, and table rows list speed, inaccuracy, smash power and regeneration in that
 * order.
 */
#include "players/PlayerStats.h"

#include <algorithm>

namespace rp {

CharacterStats SinglesCharacter(int playerType) {
  switch (playerType) {
    case 1: return {3.0f, 0.4f, 1.4f, 1.25f};
    case 2: return {3.3f, 0.4f, 1.1f, 1.25f};
    case 3: return {3.0f, 0.1f, 1.1f, 1.25f};
    // The default row also catches negative and too large indices, so a bad selection still yields
    // a playable character.
    default: return {3.1f, 0.3f, 1.15f, 1.25f};
  }
}

CharacterStats DoublesCharacter(int playerType) {
  switch (playerType) {
    case 1: return {3.0f, 0.4f, 1.45f, 1.25f};
    case 2: return {3.3f, 0.4f, 1.15f, 1.25f};
    case 3: return {3.0f, 0.1f, 1.15f, 1.25f};
    default: return {3.1f, 0.3f, 1.25f, 1.25f};
  }
}

CharacterStats VersusComputerBase() { return {2.5f, 0.5f, 1.0f, 1.0f}; }

CharacterStats OnlineCharacter(int playerType) {
  switch (playerType) {
    case 1: return {3.0f, 0.4f, 1.2f, 0.0f};
    case 2: return {3.3f, 0.4f, 0.9f, 0.0f};
    case 3: return {3.0f, 0.1f, 0.9f, 0.0f};
    default: return {3.1f, 0.3f, 1.0f, 0.0f};
  }
}

CharacterStats OnlineVersusComputerBase() { return {2.5f, 0.5f, 0.5f, 0.0f}; }

RacquetBonus Racquet(int racquetType) {
  switch (racquetType) {
    case 1: return {0.1f, 0.0f};
    case 2: return {0.0f, 0.1f};
    default: return {0.05f, 0.05f};
  }
}

ProgressedStats SinglePlayerInit(const CharacterStats& base, float swingSpeed, const RacquetBonus& racquet,
                                 const ProgressionBoosts& boosts) {
  ProgressedStats out;
  out.stats = base;
  // With base speed 2.5, ten speed points give 2.5 × 1.05 = 2.625.
  out.stats.speed = base.speed * (static_cast<float>(boosts.speedBoost) * 0.01f * 0.5f + 1.0f);
  // A save file with more accuracy points than the cap must not make the aim error flip sign.
  out.stats.inaccuracy = std::max(0.0f, base.inaccuracy - static_cast<float>(boosts.accuracyBoost) * 0.01f);
  // Smash points and the racquet add to the base, while speed and regeneration multiply it: 1.0
  // with the heavy racquet and 20 points is 1.3.
  out.stats.extraJumpPower = racquet.smash + base.extraJumpPower + static_cast<float>(boosts.smashPowerBoost) * 0.01f;
  out.swingSpeed = swingSpeed + racquet.swing;
  out.stats.energyRegen = base.energyRegen * (static_cast<float>(boosts.energyBoost) * 0.01f + 1.0f);
  return out;
}

BotStats BotDifficulty(int levelOfBot) {
  // Negative levels are lifted to 0 so that no formula runs backwards.
  const float l = static_cast<float>(std::max(0, levelOfBot));
  BotStats out;
  out.stats.speed = 2.5f + 0.25f * l;
  // The caps matter at level 6: inaccuracy would be -0.1 and stops at 0.05, smash power 1.6 stops
  // at 1.5, and the delay cut 0.42 stops at 0.4. Speed has no cap and reaches 4.0.
  out.stats.inaccuracy = std::max(0.5f - 0.1f * l, 0.05f);
  out.stats.extraJumpPower = std::min(1.0f + 0.1f * l, 1.5f);
  out.botDelaySpeed = std::min(0.07f * l, 0.4f);
  out.botSwingSpeed = 0.05f * l;
  out.stats.energyRegen = std::min(1.0f + 0.1f * l, 1.5f);
  return out;
}

}  // namespace rp
