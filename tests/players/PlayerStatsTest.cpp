/*
 * Pins the numbers behind characters, racquets, single-player progression and bot levels by
 * passing literal inputs to each lookup and comparing with literal results. ExpectStats does the
 * four-field comparison for the character, progression and bot tests, and the tests share no
 * state. A deliberate change to a stat table needs the matching rows here changed too.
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

TEST(CharacterTable, RowsAndUnknownIndices) {
  struct Case {
    int type;
    CharacterStats singles, doubles;
  };
  // Types 0, 7, 10 and -1 expect the same row, so an index outside 1 to 3 falls back to the
  // all-rounder. Doubles differs from singles only in extraJumpPower: 0.05 more for types 1 to 3,
  // 0.1 more for the fallback.
  const Case cases[] = {
      {1, {3.0f, 0.4f, 1.4f, 1.25f}, {3.0f, 0.4f, 1.45f, 1.25f}},
      {2, {3.3f, 0.4f, 1.1f, 1.25f}, {3.3f, 0.4f, 1.15f, 1.25f}},
      {3, {3.0f, 0.1f, 1.1f, 1.25f}, {3.0f, 0.1f, 1.15f, 1.25f}},
      {0, {3.1f, 0.3f, 1.15f, 1.25f}, {3.1f, 0.3f, 1.25f, 1.25f}},
      {7, {3.1f, 0.3f, 1.15f, 1.25f}, {3.1f, 0.3f, 1.25f, 1.25f}},
      {10, {3.1f, 0.3f, 1.15f, 1.25f}, {3.1f, 0.3f, 1.25f, 1.25f}},
      {-1, {3.1f, 0.3f, 1.15f, 1.25f}, {3.1f, 0.3f, 1.25f, 1.25f}},
  };
  for (const Case& c : cases) {
    ExpectStats(SinglesCharacter(c.type), c.singles, "singles " + std::to_string(c.type));
    ExpectStats(DoublesCharacter(c.type), c.doubles, "doubles " + std::to_string(c.type));
  }
}

TEST(RacquetTable, Bonuses) {
  struct Case {
    int type;
    float swing, smash;
  };
  const Case cases[] = {{1, 0.1f, 0}, {2, 0, 0.1f}, {0, 0.05f, 0.05f}, {9, 0.05f, 0.05f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Racquet(c.type).swing, c.swing);
    EXPECT_FLOAT_EQ(Racquet(c.type).smash, c.smash);
  }
}

TEST(Progression, WorkedExamples) {
  struct Case {
    const char* what;
    int racquet;
    ProgressionBoosts boosts;
    CharacterStats want;
    float swingAdded;
  };
  // A speed point adds 0.5% of the base (50 points: 2.5 * 1.25 = 3.125) and an accuracy point
  // takes 0.01 off the error. The racquet's smash bonus is added to extraJumpPower: 1.0 + 0.5 +
  // 0.1 = 1.6 for the heavy one.
  const Case cases[] = {
      {"no boosts, racquet 0", 0, {}, {2.5f, 0.5f, 1.05f, 1.0f}, 0.05f},
      {"all caps, heavy racquet", 2, {50, 45, 50, 50}, {3.125f, 0.05f, 1.6f, 1.5f}, 0.0f},
      {"light racquet", 1, {10, 10, 10, 10}, {2.5f * 1.05f, 0.4f, 1.1f, 1.1f}, 0.1f},
      {"accuracy beyond the cap from a bad file stays at 0", 0, {0, 80, 0, 0}, {2.5f, 0.0f, 1.05f, 1.0f}, 0.05f},
  };
  for (const Case& c : cases) {
    const ProgressedStats p = SinglePlayerInit(VersusComputerBase(), 0.1f, Racquet(c.racquet), c.boosts);
    ExpectStats(p.stats, c.want, c.what);
    EXPECT_NEAR(p.swingSpeed, 0.1f + c.swingAdded, 1e-6f) << c.what;
  }
}

TEST(BotDifficulty, TableByStrength) {
  struct Case {
    int level;
    float speed, inacc, smash, delay, swing, regen;
  };
  // Levels 0 to 4 rise linearly, for example speed by 0.25 a level. Level 6 shows the limits: the
  // error would be 0.5 - 0.6 = -0.1 but stops at 0.05, and the delay would be 0.42 but stops at
  // 0.4. Negative levels count as 0.
  const Case cases[] = {
      {0, 2.5f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f},     {1, 2.75f, 0.4f, 1.1f, 0.07f, 0.05f, 1.1f},
      {2, 3.0f, 0.3f, 1.2f, 0.14f, 0.1f, 1.2f},    {3, 3.25f, 0.2f, 1.3f, 0.21f, 0.15f, 1.3f},
      {4, 3.5f, 0.1f, 1.4f, 0.28f, 0.2f, 1.4f},    {6, 4.0f, 0.05f, 1.5f, 0.4f, 0.3f, 1.5f},
      {-3, 2.5f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const BotStats b = BotDifficulty(c.level);
    const std::string what = "level " + std::to_string(c.level);
    ExpectStats(b.stats, {c.speed, c.inacc, c.smash, c.regen}, what);
    EXPECT_NEAR(b.botDelaySpeed, c.delay, 1e-5f) << what;
    EXPECT_NEAR(b.botSwingSpeed, c.swing, 1e-5f) << what;
  }
}
