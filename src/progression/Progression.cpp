#include "progression/Progression.h"

#include <cmath>
#include <limits>

#include "setup/Register.h"

namespace rp {

float ExperienceToLeaveLevel(int level) {
  const int steps = level > kMinPlayerLevel ? level - 1 : 0;
  return 5.0f * std::pow(2.5f, std::sqrt(float(steps)));
}

void AwardMatchExperience(bool amIABot, int difficultyLevel, int pointsToWin, int gamesToWin, int gamesPlayed,
                          bool redWonLastGame) {
  if (!amIABot) return;
  using PM = PlayerMovementStatics;
  // The sum is formed in integers and converted once, as the award rule states; 64 bits so
  // no combination of match values can overflow.
  const long long games = static_cast<long long>(pointsToWin) * gamesToWin + 2LL * gamesPlayed;
  const float base = (float(difficultyLevel) + 1.0f) * 0.5f * float(games);
  PM::playerEXP += redWonLastGame ? base : base / 4.0f;

  const float needed = ExperienceToLeaveLevel(PM::playerLevel);
  if (PM::playerEXP >= needed && PM::playerLevel < kMaxPlayerLevel) {
    PM::playerEXP -= needed;
    PM::playerLevel += 1;
    PM::playerPoints += kPointsPerLevel;
  }
}

long long RoundHalfToEven(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9.0e18;  // inside the long long range, far above any shown value
  if (value >= kLimit) return static_cast<long long>(kLimit);
  if (value <= -kLimit) return -static_cast<long long>(kLimit);
  const double floor = std::floor(value);
  const double fraction = value - floor;
  long long whole = static_cast<long long>(floor);
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) whole += 1;
  return whole;
}

long long ExperiencePercent(float experience, int level) {
  // Single precision like the values it shows, so 0.625 of 5 is exactly 12.5 %.
  const float percent = experience / ExperienceToLeaveLevel(level) * 100.0f;
  return RoundHalfToEven(double(percent));
}

}  // namespace rp
