/*
 * Checks how finished matches turn into experience, levels and points, and how progress towards
 * the next level becomes a whole percentage. The tests call the progression functions directly and
 * read the result from the static fields of PM. Those fields are shared by the whole process, so
 * the fixture resets them before and after each test.
 */
#include "progression/Progression.h"

#include <gtest/gtest.h>

#include <cmath>

#include "setup/Register.h"

using namespace rp;
using PM = PlayerMovementStatics;

namespace {

struct ProgressionTest : ::testing::Test {
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override { ResetRegisterForTests(); }
};

TEST_F(ProgressionTest, ExperienceNeededPerLevel) {
  EXPECT_EQ(ExperienceToLeaveLevel(1), 5.0f);
  EXPECT_EQ(ExperienceToLeaveLevel(2), 12.5f);
  EXPECT_EQ(ExperienceToLeaveLevel(5), 31.25f);
  EXPECT_EQ(ExperienceToLeaveLevel(10), 78.125f);
  for (int level = 2; level <= 30; ++level) {
    EXPECT_GT(ExperienceToLeaveLevel(level), ExperienceToLeaveLevel(level - 1)) << level;
    // The curve is 5 × 2.5^sqrt(level - 1). The exact checks above use levels where the root is
    // whole: level 5 gives 5 × 2.5² = 31.25. The tolerance scales with the value because a float
    // keeps a fixed number of significant digits.
    EXPECT_NEAR(ExperienceToLeaveLevel(level), 5.0 * std::pow(2.5, std::sqrt(level - 1.0)),
                1e-5 * ExperienceToLeaveLevel(level));
  }
  EXPECT_EQ(ExperienceToLeaveLevel(0), 5.0f) << "no NaN from a level below 1";
}

struct AwardCase {
  const char* name;
  bool amIABot;
  int difficulty, pointsToWin, gamesToWin, gamesPlayed;
  bool redWon;
  float award;
};

TEST_F(ProgressionTest, AwardPerMatch) {
  // The expected awards follow factor × (points × games + 2 × games played), with a quarter of
  // that for a loss. An easy 7x1 win gives 0.5 × (7 + 2) = 4.5, and the loss 1.125.
  const AwardCase cases[] = {
      {"easy win 7x1", true, 0, 7, 1, 1, true, 4.5f},
      {"easy loss 7x1", true, 0, 7, 1, 1, false, 1.125f},
      {"people only", false, 4, 21, 3, 5, true, 0.0f},
      {"unbeatable 11x2 three games", true, 4, 11, 2, 3, true, 2.5f * (22 + 6)},
      {"secret 21x3 loss", true, 6, 21, 3, 5, false, 3.5f * (63 + 10) / 4.0f},
      {"hard 7x1 loss", true, 2, 7, 1, 1, false, 1.5f * 9 / 4.0f},
  };
  for (const AwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so without this reset playerEXP would add up from case
    // to case.
    ResetRegisterForTests();
    PM::playerLevel = 30;  // no level up, so the whole award stays in playerEXP
    AwardMatchExperience(c.amIABot, c.difficulty, c.pointsToWin, c.gamesToWin, c.gamesPlayed, c.redWon);
    EXPECT_FLOAT_EQ(PM::playerEXP, c.award);
    EXPECT_EQ(PM::playerLevel, 30);
    EXPECT_EQ(PM::playerPoints, 0);
  }
}

TEST_F(ProgressionTest, TwoEasyWinsReachLevelTwoWithFourLeftOver) {
  AwardMatchExperience(true, 0, 7, 1, 1, true);
  EXPECT_EQ(PM::playerLevel, 1);
  EXPECT_EQ(PM::playerEXP, 4.5f);
  // 4.5 + 4.5 = 9 pays the 5 that level 1 asks for and leaves 4.
  AwardMatchExperience(true, 0, 7, 1, 1, true);
  EXPECT_EQ(PM::playerLevel, 2);
  EXPECT_EQ(PM::playerEXP, 4.0f);
  EXPECT_EQ(PM::playerPoints, 5);
}

TEST_F(ProgressionTest, ALostEasyMatchDoesNotLevelUp) {
  AwardMatchExperience(true, 0, 7, 1, 1, false);
  EXPECT_EQ(PM::playerEXP, 1.125f);
  EXPECT_EQ(PM::playerLevel, 1);
}

TEST_F(ProgressionTest, AtMostOneLevelPerMatchAndTheSurplusCarries) {
  // 3.5 × (63 + 10) = 255.5: enough for several levels at once.
  AwardMatchExperience(true, 6, 21, 3, 5, true);
  EXPECT_EQ(PM::playerLevel, 2);
  EXPECT_EQ(PM::playerPoints, 5);
  EXPECT_FLOAT_EQ(PM::playerEXP, 255.5f - 5.0f);
  // A tiny award still raises the next level out of the surplus.
  AwardMatchExperience(true, 0, 0, 0, 0, false);
  // 250.5 covers the 12.5 for level 2, so this call takes one more level and leaves 238.
  EXPECT_EQ(PM::playerLevel, 3);
  EXPECT_EQ(PM::playerPoints, 10);
  EXPECT_FLOAT_EQ(PM::playerEXP, 255.5f - 5.0f - 12.5f);
  // The balance of points and boosts holds.
  EXPECT_EQ(PM::playerPoints, 5 * (PM::playerLevel - 1));
}

TEST_F(ProgressionTest, ExactlyTheRequirementLevelsUp) {
  PM::playerEXP = 0.5f;
  AwardMatchExperience(true, 0, 7, 1, 1, true);  // 0.5 + 4.5 = 5
  EXPECT_EQ(PM::playerLevel, 2);
  EXPECT_EQ(PM::playerEXP, 0.0f);
}

TEST_F(ProgressionTest, LevelThirtyStaysAndExperienceKeepsGrowing) {
  PM::playerLevel = 30;
  PM::playerPoints = 145;
  PM::playerEXP = 10000.0f;
  AwardMatchExperience(true, 4, 21, 3, 5, true);
  EXPECT_EQ(PM::playerLevel, 30);
  EXPECT_EQ(PM::playerPoints, 145);
  EXPECT_FLOAT_EQ(PM::playerEXP, 10000.0f + 2.5f * 73);
  // The percentage is not capped at 100 once the last level is reached.
  EXPECT_GT(ExperiencePercent(PM::playerEXP, 30), 100);
}

TEST_F(ProgressionTest, PercentRoundsHalfToEven) {
  EXPECT_EQ(RoundHalfToEven(12.5), 12);
  EXPECT_EQ(RoundHalfToEven(13.5), 14);
  EXPECT_EQ(RoundHalfToEven(0.5), 0);
  EXPECT_EQ(RoundHalfToEven(12.5000001), 13);
  EXPECT_EQ(RoundHalfToEven(12.4999999), 12);
  EXPECT_EQ(RoundHalfToEven(-2.5), -2);
  EXPECT_EQ(RoundHalfToEven(std::nan("")), 0);
  // 1e30 does not fit a long long, so the result stops at a limit below the type's maximum.
  EXPECT_EQ(RoundHalfToEven(1e30), 9000000000000000000LL);

  struct Case { float exp; int level; long long percent; };
  // The tied inputs are multiples of 1/16, exact in a float, so they hit the half precisely: 0.625
  // of 5 is 12.5 % and goes to the even 12.
  const Case cases[] = {
      {0.0f, 1, 0},       {0.625f, 1, 12},  // 12.5 %
      {0.875f, 1, 18},                       // 17.5 %
      {1.8125f, 2, 14},                      // 14.5 %
      {0.1875f, 2, 2},                       // 1.5 %
      {0.0625f, 2, 0},                       // 0.5 %
      {1.0f, 1, 20},      {4.99f, 1, 100},  {15.625f, 10, 20},
  };
  for (const Case& c : cases) EXPECT_EQ(ExperiencePercent(c.exp, c.level), c.percent) << c.exp << " at " << c.level;
}

}  // namespace
