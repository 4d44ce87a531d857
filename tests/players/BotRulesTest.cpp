/*
 * Checks the computer player's decision rules as plain functions, with no scene or engine. Where a
 * rule draws a random number, a stub returns a fixed draw, so every row of a table has one certain
 * answer. Blue plays on positive x and is passed as side -1, Red on negative x as side 1; the shot
 * and chase rules are checked on both halves by mirroring x.
 */
#include <gtest/gtest.h>

#include <deque>

#include "players/BotRules.h"
#include "support/AlwaysDraw.h"

using namespace rp;

using rp::testing::Always;

TEST(BotShotSelection, ByHeightPlaceAndZone) {
  struct Case {
    const char* what;
    glm::vec3 shuttle;  // Blue half
    int state;
    int draw;
    // Empty means that the computer leaves the shuttle alone.
    std::optional<ShotKind> expected;
  };
  const Case cases[] = {
      {"high: 1 clears", {5, 3.6f, 0}, kOverhead, 1, ShotKind::Clear},
      {"high: 0 drops", {5, 3.6f, 0}, kOverhead, 0, ShotKind::Drop},
      {"high: 2 smashes", {5, 3.6f, 0}, kOverhead, 2, ShotKind::Drive},
      {"high: 4 smashes", {5, 3.6f, 0}, kOverhead, 4, ShotKind::Drive},
      {"net overhead: 1 drives", {2, 3.0f, 0}, kOverhead, 1, ShotKind::Drive},
      {"net overhead: 0 drops", {1, 3.0f, 0}, kOverhead, 0, ShotKind::Drop},
      {"lift: 1 clears", {4, 0.5f, 0}, kLiftZone, 1, ShotKind::Clear},
      {"drive zone: 1 drives", {4, 1.5f, 0}, kDriveZone, 1, ShotKind::Drive},
      {"other: 2 drops", {4, 1.5f, 0}, kDriveZone, 2, ShotKind::Drop},
      {"other: 0 clears", {4, 1.5f, 0}, kDriveZone, 0, ShotKind::Clear},
      {"deep overhead at 3.5 is 'other'", {2.01f, 3.5f, 0}, kOverhead, 1, ShotKind::Drive},
      {"wide at 3.5", {4, 1.5f, 3.5f}, kDriveZone, 0, std::nullopt},
      {"wide at -3.5", {4, 1.5f, -3.5f}, kDriveZone, 0, std::nullopt},
      {"3.49 is played", {4, 1.5f, 3.49f}, kDriveZone, 0, ShotKind::Clear},
      {"behind the back line", {8.95f, 1.5f, 0}, kDriveZone, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BotShotSelection(c.shuttle, c.state, -1.0f, Always(c.draw)), c.expected) << c.what;
    // Only x changes sign between the halves, while height, z and the draw stay: a shuttle at (5,
    // 3.6, 0) for Blue becomes (-5, 3.6, 0) for Red and must get the same shot.
    const glm::vec3 red{-c.shuttle.x, c.shuttle.y, c.shuttle.z};
    EXPECT_EQ(BotShotSelection(red, c.state, 1.0f, Always(c.draw)), c.expected) << c.what << " (Red)";
  }
}

TEST(BotRules, ServeChoiceIsEvenOdds) {
  EXPECT_EQ(BotServeChoice(Always(1)), ShotKind::LongServe);
  EXPECT_EQ(BotServeChoice(Always(0)), ShotKind::ShortServe);
}

TEST(BotRules, ChasePointScalesTheAimPoint) {
  struct Case {
    float aimX, aimZ, x, z;
  };
  // Up to x = 3 the aim is scaled by 0.85 and 0.95, giving 2.55 and 1.9; beyond it by 0.8 and 0.9,
  // so 3.1 gives 2.48 and 1.8. The first two rows pin the switch between them.
  const Case cases[] = {{3.0f, 2.0f, 2.55f, 1.9f}, {3.1f, 2.0f, 2.48f, 1.8f}, {7.0f, -3.0f, 5.6f, -2.7f}};
  for (const Case& c : cases) {
    const glm::vec3 blue = ChasePoint(c.aimX, c.aimZ, -1.0f);
    EXPECT_NEAR(blue.x, c.x, 1e-5f);
    EXPECT_NEAR(blue.z, c.z, 1e-5f);
    const glm::vec3 red = ChasePoint(-c.aimX, c.aimZ, 1.0f);
    EXPECT_NEAR(red.x, -c.x, 1e-5f);
    EXPECT_NEAR(red.z, c.z, 1e-5f);
  }
}

TEST(BotRules, HomeOffsetByLastTarget) {
  struct Case {
    int targetX;
    float x, z;  // Blue half
  };
  // The remainder of the target by 3 picks the z offset: 0 gives -0.35, 1 gives none, 2 gives
  // 0.35. Targets 0 to 2 move home away from the net, 3 to 8 towards it, and from 9 on there is no
  // offset.
  const Case cases[] = {{0, 0.35f, -0.35f}, {1, 0.35f, 0},  {2, 0.35f, 0.35f}, {3, -0.35f, -0.35f},
                        {6, -0.35f, -0.35f}, {4, -0.35f, 0}, {7, -0.35f, 0},    {5, -0.35f, 0.35f},
                        {8, -0.35f, 0.35f}, {9, 0, 0},      {12, 0, 0}};
  for (const Case& c : cases) {
    const glm::vec3 o = HomeOffset(c.targetX, -1.0f);
    EXPECT_FLOAT_EQ(o.x, c.x) << c.targetX;
    EXPECT_FLOAT_EQ(o.z, c.z) << c.targetX;
    EXPECT_FLOAT_EQ(o.y, 0.0f);
  }
}

TEST(BotRules, CloseAndJumpBoxes) {
  const glm::vec3 own{4, 0, 1};
  // The limits are inclusive: 1.5 away in x and 1 in z still counts as close, one hundredth more
  // does not.
  EXPECT_TRUE(ShuttleClose({5.5f, 2, 2}, own));
  EXPECT_FALSE(ShuttleClose({5.51f, 2, 2}, own));
  EXPECT_FALSE(ShuttleClose({5.0f, 2, 2.01f}, own));
  EXPECT_FALSE(JumpChanceInReach({4, 4, 1}, own, 0)) << "the easiest computer never jumps";
  // The sideways reach grows with the level, from 0.5 at level 1 to at least 3.5 at level 6, as
  // the last jump case shows. The height band stays 3.5 to 4.5, both ends included.
  EXPECT_TRUE(JumpChanceInReach({4.5f, 3.5f, 1.5f}, own, 1));
  EXPECT_FALSE(JumpChanceInReach({4.51f, 3.5f, 1}, own, 1));
  EXPECT_FALSE(JumpChanceInReach({4, 3.49f, 1}, own, 6));
  EXPECT_TRUE(JumpChanceInReach({4, 4.5f, 1}, own, 6));
  EXPECT_FALSE(JumpChanceInReach({4, 4.51f, 1}, own, 6));
  EXPECT_TRUE(JumpChanceInReach({7.5f, 4.0f, -2.5f}, own, 6));
  // The argument shortens the wait: 0 leaves the full 0.4 s, 0.4 leaves none.
  EXPECT_FLOAT_EQ(ReactionDelay(0.0f), 0.4f);
  EXPECT_FLOAT_EQ(ReactionDelay(0.4f), 0.0f);
}
