/*
 * Checks that each menu action writes exactly the register values listed for it and leaves the
 * others alone. A table pairs every action with its expected writes as text, and one parameterised
 * test runs each row between two snapshots and compares the difference. Separate tests check that
 * the reset and scramble helpers reach every value, since the table test relies on both, and that
 * two actions in sequence keep what the second does not write.
 */
#include <gtest/gtest.h>

#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "setup/RegisterSnapshot.h"

using namespace rp;
using rp::testing::ChangedValues;
using rp::testing::RegisterSnapshot;
using rp::testing::ScrambleRegister;
using rp::testing::TakeRegisterSnapshot;

namespace {

// The writes are the complete list: a value missing here counts as an error if the action changes
// it, and a listed one must hold its text afterwards.
struct ActionCase {
  const char* name;
  void (*action)();
  RegisterSnapshot writes;  // every value the action writes, with the value it writes
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// These names are keys into the snapshot and must match the register's own spelling, because the
// lookups with at() throw on an unknown name.
const char* kDoubles = "PointsStatics::doublesOn";
const char* kBlueBot = "BotMovementStatics::amIABot";
const char* kDifficulty = "BotMovementStatics::difficultyLevel";
const char* kRedPartnerBot = "DubP3MoveStatics::amIABot";
const char* kSplit = "SinglePlayerCameraStatics::twoPlayerCam";
const char* kPlayerType = "PlayerMovementStatics::playerType";

RegisterSnapshot Singles(const char* difficulty) {
  return {{kDoubles, "false"}, {kBlueBot, "true"}, {kDifficulty, difficulty}, {kSplit, "false"}, {kPlayerType, "10"}};
}
// Unlike the singles row, this one leaves out the camera, the partner bot and the player type, so
// the doubles difficulty actions must not touch them.
RegisterSnapshot Doubles(const char* difficulty) {
  return {{kDoubles, "true"}, {kBlueBot, "true"}, {kDifficulty, difficulty}};
}
RegisterSnapshot Mode(const char* doubles, const char* blueBot, const char* partnerBot, const char* split) {
  return {{kDoubles, doubles}, {kBlueBot, blueBot}, {kRedPartnerBot, partnerBot}, {kSplit, split}};
}

// Takes the row by value, so the change goes into a copy; a name not yet in the row is added, one
// already there is replaced.
RegisterSnapshot With(RegisterSnapshot values, const char* name, const char* value) {
  values[name] = value;
  return values;
}

// Strength 6 is written as it is by PlayGameSecret, but ChooseDoublesMode turns it into 0. With
// DoublesMode::Four the strength passed in is ignored and difficultyLevel must stay untouched.
const ActionCase kActions[] = {
    {"PlayGameEasy", PlayGameEasy, Singles("0")},
    {"PlayGameMedium", PlayGameMedium, Singles("1")},
    {"PlayGameHard", PlayGameHard, Singles("2")},
    {"PlayGameVeryHard", PlayGameVeryHard, Singles("3")},
    {"PlayGameUnbeatable", PlayGameUnbeatable, Singles("4")},
    {"PlayGameSecret", PlayGameSecret, Singles("6")},
    {"DubGameEasy", DubGameEasy, Doubles("0")},
    {"DubGameMedium", DubGameMedium, Doubles("1")},
    {"DubGameHard", DubGameHard, Doubles("2")},
    {"DubGameVeryHard", DubGameVeryHard, Doubles("3")},
    {"DubGameUnbeatable", DubGameUnbeatable, Doubles("4")},
    {"Play2PGame", Play2PGame, Mode("false", "false", "true", "true")},
    {"SinglePlayerDub", SinglePlayerDub, Mode("true", "true", "true", "false")},
    {"WithBotPlayDoublesGame", WithBotPlayDoublesGame, Mode("true", "true", "false", "true")},
    {"PlayDoublesGame", PlayDoublesGame, Mode("true", "false", "false", "false")},
    // The menu's sequences that the command line replays.
    {"ChooseDoublesPartnerAt3", [] { ChooseDoublesMode(DoublesMode::Partner, 3); },
     With(Mode("true", "true", "true", "false"), kDifficulty, "3")},
    {"ChooseDoublesFriendAtAnUnknownStrength", [] { ChooseDoublesMode(DoublesMode::Friend, 6); },
     With(Mode("true", "true", "false", "true"), kDifficulty, "0")},
    {"ChooseDoublesFourLeavesTheStrength", [] { ChooseDoublesMode(DoublesMode::Four, 3); },
     Mode("true", "false", "false", "false")},
    {"ClearMatchLength", ClearMatchLength, {{"PointsStatics::pointsToWin", "0"}, {"PointsStatics::gamesToWin", "0"}}},
    {"WriteMatchLeftValues", WriteMatchLeftValues, {{kBlueBot, "false"}}},
    {"WriteReturnToMainValues",
     WriteReturnToMainValues,
     {{kBlueBot, "false"},
      {"TrainingSStatics::timerOn", "false"},
      {"PointsStatics::pointsToWin", "0"},
      {"PointsStatics::gamesToWin", "0"}}},
};

class ModeActions : public ::testing::TestWithParam<ActionCase> {
 protected:
  void SetUp() override { ResetRegisterForTests(); }
};

// Run from the start values and from a register where every value is moved away from what
// any action writes: a value written with its current value shows up in one of the two.
TEST_P(ModeActions, WritesItsRowAndNothingElse) {
  const ActionCase& c = GetParam();
  // Example: an action that writes doublesOn = false changes nothing from the start value false,
  // but the scrambled run starts from true and shows the write.
  for (bool scrambled : {false, true}) {
    SCOPED_TRACE(scrambled ? "from a scrambled register" : "from the start values");
    ResetRegisterForTests();
    if (scrambled) ScrambleRegister();
    const RegisterSnapshot before = TakeRegisterSnapshot();
    c.action();
    const RegisterSnapshot after = TakeRegisterSnapshot();
    const RegisterSnapshot changed = ChangedValues(before, after);
    for (const auto& [name, value] : changed) {
      // Must come before the at() below, which would throw for a name the row does not list. A
      // failure here ends the test, so the scrambled run may not happen.
      ASSERT_TRUE(c.writes.count(name)) << c.name << " wrote " << name << " = " << value;
      EXPECT_EQ(value, c.writes.at(name)) << name;
    }
    // Catches a listed write that the action leaves out. pointsToWin starts at 0, so a missing
    // clear passes the first run, but the scrambled run would still hold 77.
    for (const auto& [name, value] : c.writes) EXPECT_EQ(after.at(name), value) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ModeActions, ::testing::ValuesIn(kActions),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Register, ResetForTestsRestoresEveryStartValue) {
  ResetRegisterForTests();
  const RegisterSnapshot start = TakeRegisterSnapshot();
  EXPECT_EQ(start.at("PlayerMovementStatics::playerLevel"), "1");
  EXPECT_EQ(start.at("DubP4MoveStatics::energyMax"), "100");
  EXPECT_EQ(start.at("TrainingSStatics::shuttleNotHitYet"), "true");
  EXPECT_EQ(start.at("TrainingSStatics::trainingType"), "null");
  ScrambleRegister();
  // Equal sizes mean that every single value changed its text. A value the scramble missed would
  // weaken the table test without any sign of it.
  EXPECT_EQ(ChangedValues(start, TakeRegisterSnapshot()).size(), start.size());
  ResetRegisterForTests();
  EXPECT_TRUE(ChangedValues(start, TakeRegisterSnapshot()).empty());
}

TEST(ModeSequences, DoublesDifficultyAfterSinglesKeepsPartnerAndCamera) {
  ResetRegisterForTests();
  // Leaves doubles off, the blue bot off, the partner bot on and the split camera on. DubGameHard
  // then turns on doubles and the blue bot and sets difficulty 2, so the last two expectations
  // still see what Play2PGame wrote.
  Play2PGame();
  DubGameHard();
  EXPECT_TRUE(PointsStatics::doublesOn);
  EXPECT_TRUE(BotMovementStatics::amIABot);
  EXPECT_EQ(BotMovementStatics::difficultyLevel, 2);
  EXPECT_TRUE(DubP3MoveStatics::amIABot);
  EXPECT_TRUE(SinglePlayerCameraStatics::twoPlayerCam);
}

}  // namespace
