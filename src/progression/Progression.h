#pragma once
// The progression rules: experience needed per level, the award at the end of a match
// against computer opponents, and the spending caps of the customise screen. They act on
// the progression values of PlayerMovementStatics (setup/Register.h).
#include <string>

namespace rp {

inline constexpr int kMinPlayerLevel = 1;
inline constexpr int kMaxPlayerLevel = 30;
inline constexpr int kPointsPerLevel = 5;
inline constexpr int kSpeedBoostCap = 50;
inline constexpr int kAccuracyBoostCap = 45;
inline constexpr int kSmashPowerBoostCap = 50;
inline constexpr int kEnergyBoostCap = 50;

// Experience needed to leave a level: 5 × 2.5^√(level − 1) in single precision (5, 12.5,
// 31.25 and 78.125 for levels 1, 2, 5 and 10). Levels below 1 count as level 1.
float ExperienceToLeaveLevel(int level);

// The end-of-match award. Only when the opponents were computer players (amIABot): base =
// (difficultyLevel + 1) × 0.5 × (pointsToWin × gamesToWin + 2 × gamesPlayed), all of it when
// Red won the last game and a quarter otherwise, added to playerEXP; then at most one level
// is gained (below level 30), paying its requirement out of playerEXP and adding 5 points.
// Clearing the match values and saving are the referee's part.
void AwardMatchExperience(bool amIABot, int difficultyLevel, int pointsToWin, int gamesToWin, int gamesPlayed,
                          bool redWonLastGame);

// playerEXP as a whole percentage of the level's requirement, an exact half going to the
// even neighbour (12.5 → 12, 13.5 → 14). May pass 100 at level 30.
long long ExperiencePercent(float experience, int level);

// Half-to-even rounding to a whole number, saturating at the long long range (NaN → 0).
long long RoundHalfToEven(double value);

}  // namespace rp
