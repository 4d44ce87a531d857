#pragma once
// Starting stats of a court player: the character and racquet tables, the computer's strength
// rows and the fixed stats of some classes (all in data/players.toml, StatTablesData.h), and the
// saved progression boosts of the person who plays the computer.
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rp {

struct CharacterStats {
  float speed = 3.1f;           // units/s
  float inaccuracy = 0.3f;
  float extraJumpPower = 1.15f; // smash power
  float energyRegen = 1.25f;    // regeneration rate
};

struct RacquetBonus {
  float swing = 0.05f;  // shortens the swing lock (seconds per unit factor)
  float smash = 0.05f;  // added to smash power
};

// One stat as a rule of the strength level L: base + perLevel × L, kept within [floor, cap].
struct LinearStat {
  float base = 0.0f;
  float perLevel = 0.0f;
  float floor = -std::numeric_limits<float>::infinity();
  float cap = std::numeric_limits<float>::infinity();
  float At(int level) const;
};

// The computer's stats as rules of its strength level.
struct StrengthRules {
  LinearStat speed, inaccuracy, extraJumpPower, swingSpeed, botDelaySpeed, energyRegen;
};

struct ComputerStrength {
  CharacterStats stats;
  float swingSpeed = 0.0f;     // shortens the swing lock (s per unit factor)
  float botDelaySpeed = 0.0f;  // how much of the 0.4 s reaction delay may be cut (s)
};
ComputerStrength StrengthAt(const StrengthRules& rules, int level);

// What a class with fixed stats sets whatever the line-up; a value it leaves out keeps what
// the body or the class gives.
struct FixedStats {
  std::optional<float> speed, inaccuracy, extraJumpPower;
  std::optional<float> jumpSpeed;  // take-off speed (units/s)
  std::optional<float> gravity;    // body's downward acceleration (units/s²)
};

// The stat tables of data/players.toml, every row resolved.
struct StatTables {
  // By character index 0..3 (0 the all-rounder); an unknown index plays 0.
  std::array<CharacterStats, 4> singles{}, doubles{}, online{};
  CharacterStats versusComputer;        // a person playing the computer, whatever character is set
  CharacterStats onlineVersusComputer;  // the online slot-1 player while amIABot is still set
  // 0 the balanced racquet, 1 the light one, 2 the heavy one; an unknown index plays 0.
  std::array<RacquetBonus, 3> racquets{};
  // The shared strength rows (the singles computer's), and by class those of the classes that
  // change them (every class of kStrengthClasses).
  StrengthRules strength;
  std::map<std::string, StrengthRules, std::less<>> strengthByClass;
  // By class, every class of kFixedStatsClasses.
  std::map<std::string, FixedStats, std::less<>> fixedByClass;

  CharacterStats Singles(int playerType) const { return Row(singles, playerType); }
  CharacterStats Doubles(int playerType) const { return Row(doubles, playerType); }
  CharacterStats Online(int playerType) const { return Row(online, playerType); }
  RacquetBonus Racquet(int racquetType) const { return Row(racquets, racquetType); }
  // The class's strength rows; the shared ones for a class that changes none.
  const StrengthRules& StrengthOf(std::string_view className) const;
  // The class's fixed stats; none for a class that has none.
  FixedStats FixedOf(std::string_view className) const;

 private:
  template <class T, size_t N>
  static T Row(const std::array<T, N>& rows, int index) {
    return index > 0 && static_cast<size_t>(index) < N ? rows[static_cast<size_t>(index)] : rows[0];
  }
};

// The classes whose computer strength rows differ from the shared ones, and the classes with
// fixed stats.
inline constexpr std::array<std::string_view, 4> kStrengthClasses = {"BotMovement", "DubP2Move", "DubP3Move",
                                                                      "DubP4Move"};
inline constexpr std::array<std::string_view, 4> kFixedStatsClasses = {"PlayerMovementTrain", "Coach",
                                                                        "BackgroundBot1", "BackgroundBot2"};

// The shipped file's tables (players.toml compiled in, PlayersData.cpp).
const StatTables& BuiltInStats();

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

}  // namespace rp
