#pragma once
// Starting stats of a court player: the character and racquet tables, the saved
// progression boosts of the person who plays the computer, and the computer's strengths.
#include "players/EnergyModel.h"

namespace rp {

struct CharacterStats {
  float speed = 3.1f;           // units/s
  float inaccuracy = 0.3f;
  float extraJumpPower = 1.15f; // smash power
  float energyRegen = 1.25f;    // regeneration rate
};

// Singles character table; 0 and every unknown index give the all-rounder.
CharacterStats SinglesCharacter(int playerType);
// Doubles character table: the singles rows with a little more smash power.
CharacterStats DoublesCharacter(int playerType);
// The person who plays the computer starts from this fixed base, whatever character is set.
CharacterStats VersusComputerBase();
// Online character table (both online classes): the singles rows with less smash power and
// no regeneration (online players have no energy).
CharacterStats OnlineCharacter(int playerType);
// The online slot-1 player's base while the menus' amIABot is still set.
CharacterStats OnlineVersusComputerBase();

struct RacquetBonus {
  float swing = 0.05f;  // shortens the swing lock (seconds per unit factor)
  float smash = 0.05f;  // added to smash power
};
// 1 the light racquet, 2 the heavy one, 0 and every unknown index the balanced one.
RacquetBonus Racquet(int racquetType);

// The bought boosts (points; each 0 or more).
struct ProgressionBoosts {
  int speedBoost = 0;
  int accuracyBoost = 0;
  int smashPowerBoost = 0;
  int energyBoost = 0;
};
struct ProgressedStats {
  CharacterStats stats;
  float swingSpeed = 0.0f;
};
// Applies the boosts and the racquet to the base of a person playing the computer. Each
// speed point is worth 0.5 %, each accuracy point 0.01 off the inaccuracy (never below 0),
// each smash point 0.01 of smash power, each energy point 1 % of regeneration.
ProgressedStats SinglePlayerInit(const CharacterStats& base, float swingSpeed, const RacquetBonus& racquet,
                                 const ProgressionBoosts& boosts);

// The computer's stats by strength L (0..4, 6 secret; other values are computed by the same
// rules, negative ones as 0).
struct BotStats {
  CharacterStats stats;
  float botDelaySpeed = 0.0f;  // how much of the 0.4 s reaction delay may be cut (s)
  float botSwingSpeed = 0.0f;  // shortens the swing lock (s per unit factor)
};
BotStats BotDifficulty(int levelOfBot);

}  // namespace rp
