// The slot lists reach exactly the classes of each slot, and the register's list of values
// holds every static with the initial value Register.h gives it. Scramble, act, diff.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "court/StrokeStates.h"
#include "setup/Register.h"
#include "setup/RegisterSnapshot.h"
#include "setup/RegisterValues.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Takes the second snapshot itself, so it must be called right after the action under test and
// before any reset.
std::set<std::string> ChangedNames(const RegisterSnapshot& before) {
  std::set<std::string> names;
  for (const auto& [name, value] : ChangedValues(before, TakeRegisterSnapshot())) names.insert(name);
  return names;
}

// Each owner yields two names, so the five classes of slot 1 stand for ten expected values.
std::set<std::string> StrokeNames(std::initializer_list<const char*> owners) {
  std::set<std::string> names;
  for (const char* owner : owners) {
    names.insert(std::string(owner) + "::strokeState");
    names.insert(std::string(owner) + "::strokePossible");
  }
  return names;
}

}  // namespace

TEST(SlotClasses, TheRacquetZonesWriteEveryClassOfTheirSlotAndNoOther) {
  struct Case {
    int slot;
    std::set<std::string> written;
  };
  // Slots 1 and 2 each stand for five classes, since the match, training, background, doubles and
  // network players keep separate statics. Slots 3 and 4 have one class each. A class added to a
  // slot list must be added here as well.
  const Case cases[] = {
      {1, StrokeNames({"PlayerMovementStatics", "PlayerMovementTrainStatics", "BackgroundBot1Statics",
                       "DubP1MoveStatics", "NetworkPlayerStatics"})},
      {2, StrokeNames({"BotMovementStatics", "CoachStatics", "BackgroundBot2Statics", "DubP2MoveStatics",
                       "NetworkBotStatics"})},
      {3, StrokeNames({"DubP3MoveStatics"})},
      {4, StrokeNames({"DubP4MoveStatics"})},
  };
  for (const Case& c : cases) {
    ResetRegisterForTests();
    // Scrambling first means that a stroke value which happens to equal the start value still
    // shows up as written.
    ScrambleRegister();
    const RegisterSnapshot before = TakeRegisterSnapshot();
    SetSlotStroke(c.slot, 2, 1);
    EXPECT_EQ(ChangedNames(before), c.written) << "slot " << c.slot;
  }
  // Leaves the start values behind, because these tests have no fixture that would reset the
  // register for the next one.
  ResetRegisterForTests();
}

TEST(SlotClasses, TheRefereesClearReachesTheMatchClassesOnly) {
  ResetRegisterForTests();
  ScrambleRegister();
  const RegisterSnapshot before = TakeRegisterSnapshot();
  ClearMatchStrokeStates();
  // Eight classes, so sixteen names. The training player, the coach and the two background bots
  // are left out: their stroke values must survive the clear of a match.
  EXPECT_EQ(ChangedNames(before),
            StrokeNames({"PlayerMovementStatics", "BotMovementStatics", "DubP1MoveStatics", "DubP2MoveStatics",
                         "DubP3MoveStatics", "DubP4MoveStatics", "NetworkPlayerStatics", "NetworkBotStatics"}));

  // The first clear has already written the match classes. Without a second scramble, clearing
  // them again would change nothing and they would be missing from the difference.
  ScrambleRegister();
  const RegisterSnapshot scrambled = TakeRegisterSnapshot();
  ClearAllStrokeStates();
  // Here the expected set is the twelve classes that the four slots reach together, including the
  // four that the match clear leaves alone.
  EXPECT_EQ(ChangedNames(scrambled),
            StrokeNames({"PlayerMovementStatics", "PlayerMovementTrainStatics", "BackgroundBot1Statics",
                         "DubP1MoveStatics", "BotMovementStatics", "CoachStatics", "BackgroundBot2Statics",
                         "DubP2MoveStatics", "DubP3MoveStatics", "DubP4MoveStatics", "NetworkPlayerStatics",
                         "NetworkBotStatics"}));
  ResetRegisterForTests();
}

TEST(RegisterValues, EveryStaticIsListedOnceAndResetsToItsStartValue) {
  // The register's statics by name: the list must hold each (a class that loses a block from
  // the list would no longer be reset or snapshotted).
  const char* required[] = {
      "PlayerMovementStatics::energyCurr",      "PlayerMovementStatics::xTargetHitTo",
      "PlayerMovementStatics::racquetType",     "PlayerMovementStatics::swingSpeedBoost",
      "PlayerMovementStatics::smashRacquetBonus", "PlayerMovementStatics::playerLevel",
      "PlayerMovementStatics::energyBoost",     "BotMovementStatics::energyMax",
      "BotMovementStatics::smashRacquetBonus",  "BotMovementStatics::amIABot",
      "BotMovementStatics::difficultyLevel",    "DubP1MoveStatics::zTargetHitTo",
      "DubP2MoveStatics::xTargetHitTo",         "DubP3MoveStatics::amIABot",
      "DubP4MoveStatics::playerType",           "PlayerMovementTrainStatics::points",
      "CoachStatics::enabledDrops",             "BackgroundBot1Statics::lastHitter",
      "BackgroundBot1Statics::allowMovement",   "BackgroundBot2Statics::delayStarted",
      "BackgroundBot2Statics::zTargetHitTo",    "PointsStatics::bluHits",
      "TrainingSStatics::trainingType",         "ResetShuttleStatics::landed",
      "SinglePlayerCameraStatics::isMobile",    "NetworkPlayerStatics::xTargetHitTo",
      "NetworkPlayerStatics::swingSpeedBoost",  "NetworkPlayerStatics::smashPowerBoost",
      "NetworkBotStatics::smashRacquetBonus",   "NetworkBotStatics::racquetType",
      "NetworkControllerStatics::networkMode",
  };
  std::set<std::string> names;
  // insert reports false for a name already in the set. Snapshots are maps keyed by name, so a
  // duplicate would otherwise vanish there, one entry overwriting the other.
  for (const RegisterValue& v : RegisterValues()) EXPECT_TRUE(names.insert(v.name).second) << v.name << " twice";
  for (const char* name : required) EXPECT_TRUE(names.count(name)) << name;
  // Not every class has the same statics: slot 3's class has amIABot but no xTargetHitTo, for
  // instance. A list that gave each class the same block would fail here.
  for (const char* absent : {"DubP3MoveStatics::xTargetHitTo", "CoachStatics::energyCurr", "BackgroundBot2Statics::lastHitter",
                             "NetworkPlayerStatics::energyCurr", "NetworkBotStatics::xTargetHitTo"})
    EXPECT_FALSE(names.count(absent)) << absent << " is not a static of that class";

  // The scramble makes the reset do real work; without it, a value the reset skips could still
  // hold its start value and pass.
  ScrambleRegister();
  ResetRegisterForTests();
  const RegisterSnapshot reset = TakeRegisterSnapshot();
  // Expected values are in snapshot text, where an empty string reads as a pair of quotes and an
  // optional without a value reads as null, so the two cannot be confused.
  const std::pair<const char*, const char*> start[] = {
      {"PlayerMovementStatics::playerLevel", "1"},  {"PlayerMovementStatics::energyMax", "100"},
      {"PlayerMovementStatics::energyCurr", "0"},   {"TrainingSStatics::shuttleNotHitYet", "true"},
      {"TrainingSStatics::trainingType", "null"},   {"BackgroundBot1Statics::lastHitter", "\"\""},
      {"BackgroundBot2Statics::allowMovement", "false"}, {"PointsStatics::pointsToWin", "0"},
      {"NetworkPlayerStatics::playerLevel", "1"},    {"NetworkControllerStatics::networkMode", "false"},
  };
  for (auto [name, value] : start) EXPECT_EQ(reset.at(name), value) << name;
}
