// A match started from the command line counts for the saved career exactly as one started
// from the menu: the saved progress is read first and the match's experience is added to it.
#include <gtest/gtest.h>

#include "launch/GameLauncher.h"
#include "progression/SaveSystem.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

TEST(HeadlessCareer, ACommandLineMatchAddsToTheSavedCareer) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  // A career of level 4 with points spent, saved earlier.
  PlayerMovementStatics::playerLevel = 4;
  PlayerMovementStatics::playerEXP = 1.0f;
  PlayerMovementStatics::speedBoost = 10;
  PlayerMovementStatics::playerPoints = 5;
  ASSERT_TRUE(SaveSystem::SavePlayer());
  ResetRegisterForTests();  // a fresh process: the statics start from their initial values

  LaunchOptions options;
  options.headless = true;
  options.autopilot = true;
  options.match = MatchKind::Singles;
  options.difficulty = 0;
  options.seed = 2;
  options.seedGiven = true;
  options.configDir = sandbox.config().string();
  options.dataDir = sandbox.data().string();
  ASSERT_EQ(RunGame(options), 0);

  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 4);
  EXPECT_EQ(saved->spdBST, 10);
  EXPECT_EQ(saved->points, 5);
  // Easy, 7 points, 1 game: 4.5 for a win or 1.125 for a loss, on top of the saved 1.0.
  EXPECT_TRUE(saved->exp == 5.5f || saved->exp == 2.125f) << saved->exp;
}
