// The match configuration as the code that only reads the mode sees it: each menu mode gives
// the seats, the strength and the screen its name says, whatever the mode before it left behind.
#include <gtest/gtest.h>

#include "setup/MatchConfig.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

using namespace rp;

TEST(MatchConfig, EachModeGivesItsSeatsAndStrength) {
  struct Case {
    const char* mode;
    void (*action)();
    bool doubles;
    bool computer[4];  // seats 1..4
    int difficulty;    // -1: the mode leaves it as it was
    bool splitScreen;
  };
  const Case cases[] = {
      {"singles against the computer, hard", PlayGameHard, false, {false, true, false, false}, 2, false},
      {"singles, secret strength", PlayGameSecret, false, {false, true, false, false}, 6, false},
      {"singles, two people", Play2PGame, false, {false, false, true, false}, -1, true},
      {"doubles with a computer partner, very hard", [] { ChooseDoublesMode(DoublesMode::Partner, 3); }, true,
       {false, true, true, true}, 3, false},
      {"doubles, two people against the computer", [] { ChooseDoublesMode(DoublesMode::Friend, 1); }, true,
       {false, true, false, true}, 1, true},
      {"doubles, four people", [] { ChooseDoublesMode(DoublesMode::Four, 4); }, true, {false, false, false, false}, -1,
       false},
  };
  // Every mode after every other: what one mode leaves behind must not reach the next one's seats.
  for (const Case& before : cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.mode) + " after " + before.mode);
      ResetRegisterForTests();
      BotMovementStatics::difficultyLevel = 5;
      before.action();
      const int left = BotMovementStatics::difficultyLevel;
      c.action();
      const MatchConfig config = CurrentMatchConfig();
      EXPECT_EQ(config.doubles, c.doubles);
      EXPECT_EQ(config.splitScreen, c.splitScreen);
      EXPECT_EQ(config.difficulty, c.difficulty < 0 ? left : c.difficulty);
      for (int seat = 1; seat <= 4; ++seat) {
        if (!c.doubles && seat > 2) continue;  // singles has two seats
        EXPECT_EQ(config.ComputerPlays(seat), c.computer[seat - 1]) << "seat " << seat;
      }
      EXPECT_EQ(config.blueIsComputer, config.ComputerPlays(2)) << "experience follows the Blue side";
    }
  }
}

TEST(MatchConfig, FollowsTheFlagsAtOnceAndAfterTheMatchIsLeft) {
  ResetRegisterForTests();
  ChooseDoublesMode(DoublesMode::Partner, 0);
  PointsStatics::pointsToWin = 11;
  PointsStatics::gamesToWin = 2;
  NetworkControllerStatics::networkMode = true;
  MatchConfig config = CurrentMatchConfig();
  EXPECT_EQ(config.pointsToWin, 11);
  EXPECT_EQ(config.gamesToWin, 2);
  EXPECT_TRUE(config.online);
  WriteReturnToMainValues();
  NetworkControllerStatics::networkMode = false;
  config = CurrentMatchConfig();
  EXPECT_FALSE(config.ComputerPlays(2)) << "the menu's return leaves no computer on the Blue side";
  EXPECT_EQ(config.pointsToWin, 0);
  EXPECT_FALSE(config.online);
}
