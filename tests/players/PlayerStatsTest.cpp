/*
 * Checks SinglePlayerInit: a base, a racquet and the player's boosts go in, and the final stats
 * and swing speed come out. The base and racquets are written out here, so changes to the shipped
 * tables cannot break these numbers.
 */
#include <gtest/gtest.h>

#include "players/PlayerStats.h"

using namespace rp;

namespace {
void ExpectStats(const CharacterStats& got, const CharacterStats& want, const std::string& what) {
  EXPECT_NEAR(got.speed, want.speed, 1e-5f) << what;
  EXPECT_NEAR(got.inaccuracy, want.inaccuracy, 1e-5f) << what;
  EXPECT_NEAR(got.extraJumpPower, want.extraJumpPower, 1e-5f) << what;
  EXPECT_NEAR(got.energyRegen, want.energyRegen, 1e-5f) << what;
}
}  // namespace

TEST(Progression, WorkedExamples) {
  // A base and racquets of the shape the stat tables give (the formula is what is tested here).
  const CharacterStats kBase{2.5f, 0.5f, 1.0f, 1.0f};
  const RacquetBonus kRacquets[] = {{0.05f, 0.05f}, {0.1f, 0.0f}, {0.0f, 0.1f}};
  struct Case {
    const char* what;
    int racquet;
    ProgressionBoosts boosts;
    CharacterStats want;
    float swingAdded;
  };
  // With all caps, 50 speed points add 25%: 2.5 * 1.25 = 3.125. 45 accuracy points take 0.45 off
  // the error, and 1.0 + 0.1 from the racquet + 0.5 from the boost gives 1.6.
  const Case cases[] = {
      {"no boosts, racquet 0", 0, {}, {2.5f, 0.5f, 1.05f, 1.0f}, 0.05f},
      {"all caps, heavy racquet", 2, {50, 45, 50, 50}, {3.125f, 0.05f, 1.6f, 1.5f}, 0.0f},
      {"light racquet", 1, {10, 10, 10, 10}, {2.5f * 1.05f, 0.4f, 1.1f, 1.1f}, 0.1f},
      {"accuracy beyond the cap from a bad file stays at 0", 0, {0, 80, 0, 0}, {2.5f, 0.0f, 1.05f, 1.0f}, 0.05f},
  };
  for (const Case& c : cases) {
    const ProgressedStats p = SinglePlayerInit(kBase, 0.1f, kRacquets[c.racquet], c.boosts);
    ExpectStats(p.stats, c.want, c.what);
    EXPECT_NEAR(p.swingSpeed, 0.1f + c.swingAdded, 1e-6f) << c.what;
  }
}
