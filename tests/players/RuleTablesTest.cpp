// The rule tables of data/players.toml: a shared table, per class only what it changes, and a
// parent class it may extend. A file read at run time lies over the shipped one, so each case
// below is a few lines that change the shipped tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "players/PlayersData.h"

using namespace rp;

namespace {

// The reference points into the built-in data, so nothing is copied. An unknown class name throws
// from at() instead of yielding an empty rule set.
const CourtPlayerRules& Built(std::string_view name) { return BuiltInPlayersData().rules.byClass.at(std::string(name)); }

}  // namespace

TEST(RuleTables, TheCompiledInFileIsWholeAndReadsClean) {
  // Cleared before a fresh reading, so an error found in the log comes from this reading and not
  // from an earlier test.
  Log::Clear();
  const PlayersData built = ReadBuiltInPlayersData();
  EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error)) << "every shared value given, every class table valid";
  EXPECT_EQ(built.rules.byClass.size(), kCourtPlayerClasses.size());
  // Values only a class's own table or its parent's give, so the inheritance took place.
  EXPECT_EQ(built.rules.byClass.at("DubP2Move").computer.jumpDraw, 5) << "from DubP1Move";
  EXPECT_FLOAT_EQ(built.rules.byClass.at("DubP3Move").computer.courtDepth, 0.0f) << "its own";
  // The parent's depth must not win: a child's own value is laid on after the inherited ones.
  EXPECT_FLOAT_EQ(built.rules.byClass.at("BackgroundBot2").computer.courtDepth, 8.95f) << "its own over its parent's";
  EXPECT_EQ(built.rules.byClass.at("Coach").control.swingLockShortening, SwingLockShortening::BotSwingSpeed)
      << "from BotMovement";
  EXPECT_FLOAT_EQ(built.rules.byClass.at("PlayerMovement").shot.dropDown, built.rules.shared.shot.dropDown);
}

TEST(RuleTables, OverridesParentsAndRefusedClasses) {
  using Check = std::function<void(const PlayersData&)>;
  // The text is laid over the shipped tables anew for each case, so no case sees the changes of
  // another.
  struct Case {
    const char* what;
    const char* toml;
    const char* logged;  // nullptr: nothing may be logged
    Check check;
  };
  // The return type is spelled out because a lambda would otherwise return the rules by value and
  // copy them at each call.
  const auto rules = [](const PlayersData& d, const char* name) -> const CourtPlayerRules& {
    return d.rules.byClass.at(name);
  };
  const Case cases[] = {
      {"a class's own override changes that class alone", "[BotMovement.rules.computer]\njumpDraw = 7\n", nullptr,
       [&](const PlayersData& d) {
         EXPECT_EQ(rules(d, "BotMovement").computer.jumpDraw, 7);
         EXPECT_EQ(rules(d, "BotMovement").control.lag, Built("BotMovement").control.lag) << "its other changes stay";
         // PlayerMovement does not inherit from BotMovement, so it shows that the change stays
         // within one branch.
         EXPECT_EQ(rules(d, "PlayerMovement").computer.jumpDraw, Built("PlayerMovement").computer.jumpDraw);
         EXPECT_EQ(rules(d, "Coach").computer.jumpDraw, 7) << "Coach extends BotMovement";
       }},
      {"a shared value reaches every class that does not change it", "[rules.computer]\nreactionDelay = 0.3\n",
       nullptr,
       [&](const PlayersData& d) {
         for (const char* name : {"PlayerMovement", "BotMovement", "DubP3Move", "Coach", "NetworkBot"})
           EXPECT_FLOAT_EQ(rules(d, name).computer.reactionDelay, 0.3f) << name;
         // Shared values come first, then the parent's, then the class's own. The new 0.3
         // therefore stops at BackgroundBot1, which gives 0.1 itself, and at BackgroundBot2, which
         // inherits that 0.1.
         EXPECT_FLOAT_EQ(rules(d, "BackgroundBot1").computer.reactionDelay, 0.1f) << "its own value";
         EXPECT_FLOAT_EQ(rules(d, "BackgroundBot2").computer.reactionDelay, 0.1f) << "its parent's value";
       }},
      {"a parent's value reaches its children", "[DubP1Move.rules.computer]\njumpDraw = 9\n", nullptr,
       [&](const PlayersData& d) {
         // The changed parent is resolved before its children, so all three see 9 although the
         // text names DubP1Move alone.
         for (const char* name : {"DubP1Move", "DubP2Move", "DubP3Move", "DubP4Move"})
           EXPECT_EQ(rules(d, name).computer.jumpDraw, 9) << name;
         EXPECT_EQ(rules(d, "DubP3Move").computer.jumpMinLevel, 0) << "the child's own change stays";
       }},
      {"a new parent", "[PlayerMovement.rules]\nextends = \"NetworkPlayer\"\n", nullptr,
       [&](const PlayersData& d) {
         // Naming another parent changes where the values come from: what PlayerMovement does not
         // give itself is now NetworkPlayer's.
         EXPECT_FALSE(rules(d, "PlayerMovement").control.swingWindow);
         EXPECT_EQ(rules(d, "PlayerMovement").shot.power, Built("NetworkPlayer").shot.power);
       }},
      {"a key that is no rule", "[DubP3Move.rules.computer]\njumpDraw = 9\njumpReach = 2.0\n",
       "DubP3Move.rules: computer.jumpReach is not a rule",
       [&](const PlayersData& d) {
         // An unknown key refuses the class's whole table from the text, so the valid jumpDraw = 9
         // beside it is dropped as well.
         EXPECT_EQ(rules(d, "DubP3Move").computer.jumpDraw, Built("DubP3Move").computer.jumpDraw)
             << "refused as a whole: its valid change is not played either";
         EXPECT_EQ(rules(d, "DubP1Move").computer.jumpDraw, Built("DubP1Move").computer.jumpDraw);
       }},
      {"a section that is no rule table", "[Coach.rules.camera]\nheight = 3.0\n", "Coach.rules: camera is not a rule",
       [&](const PlayersData& d) { EXPECT_FALSE(rules(d, "Coach").shot.aimError); }},
      {"a shot that is not one", "[Coach.rules.shot]\nhighOverheadFlatten = { lob = 3.0 }\n",
       "Coach.rules: shot.highOverheadFlatten.lob is not a rule",
       [&](const PlayersData& d) { EXPECT_EQ(rules(d, "Coach").shot.highOverheadFlatten, Built("Coach").shot.highOverheadFlatten); }},
      {"an unknown parent", "[Coach.rules]\nextends = \"Umpire\"\n",
       "Coach.rules: extends \"Umpire\", which is not a court-player class",
       [&](const PlayersData& d) {
         // With its parent unknown the new table is dropped, and Coach keeps its built-in parent
         // too, so values inherited from BotMovement are still there.
         EXPECT_EQ(rules(d, "Coach").control.swingLockShortening, Built("Coach").control.swingLockShortening);
         EXPECT_EQ(rules(d, "Coach").computer.clearTargets, ComputerTargets::Any);
       }},
      {"a parent that is not a name", "[Coach.rules]\nextends = 3\n", "Coach.rules: extends a value that is no name",
       [&](const PlayersData& d) { EXPECT_FALSE(rules(d, "Coach").shot.aimError); }},
      {"a cycle of two", "[DubP1Move.rules]\nextends = \"DubP3Move\"\n",
       "(DubP1Move -> DubP3Move -> DubP1Move)",
       [&](const PlayersData& d) {
         // Each class in the cycle gets its own message, starting and ending with its own name, so
         // the log is searched for the second one here.
         EXPECT_TRUE(Log::Contains("(DubP3Move -> DubP1Move -> DubP3Move)", LogLevel::Error)) << "both are named";
         EXPECT_EQ(rules(d, "DubP1Move").computer.jumpDraw, Built("DubP1Move").computer.jumpDraw);
         EXPECT_FLOAT_EQ(rules(d, "DubP3Move").computer.courtDepth, Built("DubP3Move").computer.courtDepth);
         // DubP2Move extends DubP1Move but is not in the cycle. Its parent falls back to the
         // built-in rules, where jumpDraw is 5, and the child inherits that.
         EXPECT_EQ(rules(d, "DubP2Move").computer.jumpDraw, 5) << "a child of a refused class plays over its rules";
       }},
      {"a class that extends itself", "[BotMovement.rules]\nextends = \"BotMovement\"\n",
       "(BotMovement -> BotMovement)",
       [&](const PlayersData& d) { EXPECT_EQ(rules(d, "BotMovement").control.lag, Built("BotMovement").control.lag); }},
      {"a key in the shared table that is no rule", "[rules.shot]\nspin = 1.0\ndropDown = 9.0\n",
       "rules.shot.spin is not a rule",
       [&](const PlayersData& d) { EXPECT_FLOAT_EQ(rules(d, "PlayerMovement").shot.dropDown, Built("PlayerMovement").shot.dropDown); }},
      {"rules under a name that is no class", "[Umpire.rules.shot]\naimError = false\n",
       "Umpire.rules: Umpire is not a court-player class",
       [&](const PlayersData& d) { EXPECT_TRUE(rules(d, "PlayerMovement").shot.aimError); }},
      {"a wrong value keeps the inherited one", "[DubP2Move.rules.computer]\njumpDraw = 0\n", "computer.jumpDraw",
       [&](const PlayersData& d) { EXPECT_EQ(rules(d, "DubP2Move").computer.jumpDraw, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, an error from the case before could satisfy this case's search or spoil one
    // that must log nothing.
    Log::Clear();
    const PlayersData d = LoadPlayersDataFromString(c.toml);
    // A case with no expected text demands the opposite: no error that names the file at all.
    if (c.logged) EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.logged;
    else EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error));
    // Runs before the next Clear(), so a check may still search the log, as the cycle case does.
    c.check(d);
  }
}
