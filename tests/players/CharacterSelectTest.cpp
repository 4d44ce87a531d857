/*
 * Checks which stats the two players of a match end up with for a given choice of characters,
 * racquets, boosts and computer strength. The choices are statics, so they must be written before
 * the match scene is loaded; the tests then run a frame and read the players through the fixture's
 * match. Statics outlive a scene, so a test that plays several matches resets them in between. The
 * stat tables can also come from another data folder, and the energy bar is checked through a hook
 * on the player.
 */
#include "players/SinglesMatchFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/DataPath.h"
#include "support/TempFolder.h"

using namespace rp;
using namespace rp::testing;

namespace {
class CharacterSelect : public SinglesMatchTest {};
}  // namespace

TEST_F(CharacterSelect, StatsWhenTheMatchStarts) {
  // One match setup with the stats expected for slot 1 (red) and slot 2 (blue).
  struct Case {
    const char* what;
    int level;  // < 0: two people
    int redType, redRacquet, blueType, blueRacquet;
    int speedBoost, accuracyBoost, smashBoost, energyBoost;
    CharacterStats red, blue;
    float redSwing;  // slot 1's swing speed (the data's 0 plus any racquet bonus)
    float blueSwing; // slot 2's swing-lock shortening
  };
  // In the second row the speed boost of 50 makes 2.5 into 3.125, a quarter more, and the accuracy
  // boost of 45 takes inaccuracy from 0.5 to 0.05. Red's character differs from the first row's
  // without changing those base values.
  const Case cases[] = {
      {"against the computer, no boosts, racquet 0", 2, 10, 0, 0, 0, 0, 0, 0, 0,
       {2.5f, 0.5f, 1.05f, 1.0f}, {3.0f, 0.3f, 1.2f, 1.2f}, 0.05f, 0.1f},
      {"against the computer the character is ignored", 0, 1, 1, 0, 0, 50, 45, 50, 50,
       {3.125f, 0.05f, 1.5f, 1.5f}, {2.5f, 0.5f, 1.0f, 1.0f}, 0.1f, 0.0f},
      {"two people: character 7 is the all-rounder, racquets 2 and 2", -1, 7, 2, 1, 2, 50, 45, 50, 50,
       {3.1f, 0.3f, 1.15f, 1.25f}, {3.0f, 0.4f, 1.5f, 1.25f}, 0.0f, 0.0f},
      {"two people: light racquet on slot 2", -1, 3, 1, 2, 1, 0, 0, 0, 0,
       {3.0f, 0.1f, 1.1f, 1.25f}, {3.3f, 0.4f, 1.1f, 1.25f}, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the choices below, or it would wipe them; it also clears the previous
    // row's.
    ResetRegisterForTests();
    PlayerMovementStatics::speedBoost = c.speedBoost;
    PlayerMovementStatics::accuracyBoost = c.accuracyBoost;
    PlayerMovementStatics::smashPowerBoost = c.smashBoost;
    PlayerMovementStatics::energyBoost = c.energyBoost;
    BotMovementStatics::playerType = c.blueType;
    BotMovementStatics::racquetType = c.blueRacquet;
    BotMovementStatics::amIABot = c.level >= 0;
    // A negative level only marks a two-person row in this table, so it is not passed on as a
    // strength.
    BotMovementStatics::difficultyLevel = c.level < 0 ? 0 : c.level;
    PlayerMovementStatics::playerType = c.redType;
    PlayerMovementStatics::racquetType = c.redRacquet;
    engine.LoadSceneNow(kMatchSceneIndex);
    engine.RunFrame();
    // Taken after the load, because each load builds new players and references from the previous
    // row would dangle.
    const PlayerMovement& red = *match.slot1;
    const BotMovement& blue = *match.slot2;
    EXPECT_NEAR(red.speed, c.red.speed, 1e-5f);
    EXPECT_NEAR(red.inaccuracy, c.red.inaccuracy, 1e-5f);
    EXPECT_NEAR(red.extraJumpPower, c.red.extraJumpPower, 1e-5f);
    EXPECT_NEAR(red.energyRegen, c.red.energyRegen, 1e-5f);
    EXPECT_NEAR(red.swingSpeed, c.redSwing, 1e-6f);
    EXPECT_NEAR(blue.speed, c.blue.speed, 1e-5f);
    EXPECT_NEAR(blue.inaccuracy, c.blue.inaccuracy, 1e-5f);
    EXPECT_NEAR(blue.extraJumpPower, c.blue.extraJumpPower, 1e-5f);
    EXPECT_NEAR(blue.energyRegen, c.blue.energyRegen, 1e-5f);
    EXPECT_NEAR(blue.SwingLockShortening(), c.blueSwing, 1e-6f);
    // Both start full; the first frame's bands already match the stats.
    EXPECT_FLOAT_EQ(PlayerMovementStatics::energyCurr, PlayerMovementStatics::energyMax);
    EXPECT_FLOAT_EQ(BotMovementStatics::energyCurr, BotMovementStatics::energyMax);
    // With full energy the speed in use is the unreduced stat.
    EXPECT_FLOAT_EQ(red.newSpd, red.speed);
    EXPECT_EQ(blue.ComputerPlays(), c.level >= 0);
  }
}

// The stat tables come from the data folder's players.toml like every other court-player value:
// a changed character row, racquet row and strength row reach the players of the next match.
TEST_F(CharacterSelect, TheDataFoldersStatTablesReachThePlayers) {
  // The whole folder is copied so that the other data files are still found; only players.toml is
  // replaced. It must exist until the second match has loaded.
  rp::test::TempFolder data;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath("")))
    std::filesystem::copy_file(entry.path(), data.path() / entry.path().filename());
  // A file that gives only some values plays the built-in ones for the rest.
  rp::test::WriteWholeFile(data / "players.toml", R"(
[characters.singles2]
speed = 3.7
[racquets.heavy]
smash = 0.3
[strength]
speed = { base = 2.0, perLevel = 0.6 }
)");
  // Set before the load, since that is when the tables have to come from this folder.
  ASSERT_EQ(setenv("RALLYPOINT_DATA", data.path().c_str(), 1), 0);
  BotMovementStatics::amIABot = true;
  BotMovementStatics::difficultyLevel = 2;
  engine.LoadSceneNow(kMatchSceneIndex);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(match.slot2->speed, 3.2f) << "the computer at strength 2: 2 + 0.6 x 2";

  // Clears the first match's choices, while the environment still points at the changed folder.
  ResetRegisterForTests();
  BotMovementStatics::amIABot = false;
  BotMovementStatics::playerType = 2;
  BotMovementStatics::racquetType = 2;
  engine.LoadSceneNow(kMatchSceneIndex);
  engine.RunFrame();
  // Put back before the checks, so later tests load the usual data; the players already have their
  // values.
  unsetenv("RALLYPOINT_DATA");
  EXPECT_FLOAT_EQ(match.slot2->speed, 3.7f);
  // The file gives this character only a speed, so its jump power is the built-in one, plus 0.3
  // from the changed racquet.
  EXPECT_NEAR(match.slot2->extraJumpPower, BuiltInStats().singles[2].extraJumpPower + 0.3f, 1e-6f);
  EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error));
}

TEST_F(CharacterSelect, TheEnergyBarFollowsTheBudget) {
  Start(-1);
  EnergyBarLook shown;
  int updates = 0;
  match.slot1->showEnergyBar = [&](const EnergyBarLook& look) {
    shown = look;
    ++updates;
  };
  PointsStatics::gameStart = false;
  // Written after Start, because a match begins with full energy.
  PlayerMovementStatics::energyCurr = 40.0f;
  engine.RunFrame();
  EXPECT_EQ(updates, 1);
  // 40 of a full 100 fills 0.4 of the bar. Green drops with it while red stays full, and
  // inaccuracy grows by 0.1 at this level.
  EXPECT_FLOAT_EQ(shown.fill, 0.4f);
  EXPECT_FLOAT_EQ(shown.colour.g, 0.4f);
  EXPECT_FLOAT_EQ(shown.colour.r, 1.0f);
  EXPECT_FLOAT_EQ(match.slot1->newInacc, match.slot1->inaccuracy + 0.1f);
}
