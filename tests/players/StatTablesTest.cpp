// The stat tables of data/players.toml: characters, racquets, the computer's strength rows and
// the classes' fixed stats, each a table of shared values with rows that give only what they
// change and may extend another row. A file read at run time lies over the shipped one, so each
// case below is a few lines that change the shipped tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "players/PlayersData.h"

using namespace rp;

namespace {

// The yardstick for the cases below: expected values are read from the shipped tables where
// possible, so retuning a stat there does not break a test about inheritance.
const StatTables& Built() { return BuiltInStats(); }

void ExpectSame(const CharacterStats& got, const CharacterStats& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.speed, want.speed) << what;
  EXPECT_FLOAT_EQ(got.inaccuracy, want.inaccuracy) << what;
  EXPECT_FLOAT_EQ(got.extraJumpPower, want.extraJumpPower) << what;
  EXPECT_FLOAT_EQ(got.energyRegen, want.energyRegen) << what;
}

}  // namespace

TEST(StatTables, TheCompiledInFileIsWholeAndReadsClean) {
  // The log must hold only what this reading reports, so it is emptied before the built-in file is
  // read again.
  Log::Clear();
  const PlayersData built = ReadBuiltInPlayersData();
  EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error)) << "every shared value given, every row valid";
  const StatTables& t = built.stats;
  // Rows that extend another row take what they do not change from it.
  EXPECT_FLOAT_EQ(t.singles[3].speed, t.singles[1].speed) << "singles3 extends singles1";
  EXPECT_FLOAT_EQ(t.doubles[2].speed, t.singles[2].speed) << "doubles2 extends singles2";
  EXPECT_FLOAT_EQ(t.online[3].extraJumpPower, t.online[2].extraJumpPower) << "online3 extends online2";
  // online1 gives no regeneration of its own. The 0 has to come from online0 and must win over the
  // value shared by all characters.
  EXPECT_FLOAT_EQ(t.online[1].energyRegen, 0.0f) << "online players have no regeneration, from online0";
  EXPECT_FLOAT_EQ(t.onlineVersusComputer.speed, t.versusComputer.speed);
  EXPECT_FLOAT_EQ(t.StrengthOf("DubP4Move").botDelaySpeed.cap, t.StrengthOf("DubP2Move").botDelaySpeed.cap)
      << "DubP4Move extends DubP2Move";
  EXPECT_FLOAT_EQ(t.StrengthOf("DubP3Move").energyRegen.cap, t.strength.energyRegen.cap) << "the shared row";
  EXPECT_EQ(t.FixedOf("BackgroundBot2").speed, t.FixedOf("BackgroundBot1").speed);
  EXPECT_FALSE(t.FixedOf("Coach").speed) << "the coach never walks: no speed of its own";
  EXPECT_FALSE(t.FixedOf("PlayerMovement").speed) << "a class without fixed stats";
}

TEST(StatTables, UnknownIndicesPlayTheFirstRow) {
  const StatTables& t = Built();
  // One index below the rows and three above. The characters have rows 0 to 3, so 4 is the first
  // index past the end.
  for (int index : {-1, 4, 7, 100}) {
    SCOPED_TRACE(index);
    ExpectSame(t.Singles(index), t.singles[0], "singles");
    ExpectSame(t.Doubles(index), t.doubles[0], "doubles");
    ExpectSame(t.Online(index), t.online[0], "online");
    EXPECT_FLOAT_EQ(t.Racquet(index).swing, t.racquets[0].swing);
    EXPECT_FLOAT_EQ(t.Racquet(index).smash, t.racquets[0].smash);
  }
  // Index 3 is a valid character but no racquet, so the racquets need a bound of their own; the
  // next line makes sure the last real racquet is not cut off with it.
  EXPECT_FLOAT_EQ(t.Racquet(3).swing, t.racquets[0].swing) << "there are three racquets";
  EXPECT_FLOAT_EQ(t.Racquet(2).smash, t.racquets[2].smash);
}

// Each step up in strength is no weaker in any stat: faster, truer, harder smashes, a shorter
// reaction and no slower recovery, for every class's rows.
TEST(StatTables, EveryStrengthStepIsNoWeaker) {
  const StatTables& t = Built();
  for (std::string_view name : kStrengthClasses) {
    SCOPED_TRACE(std::string(name));
    const StrengthRules& rules = t.StrengthOf(name);
    // Comparing neighbours is enough: if no step from 0 to 30 is weaker than the one before, no
    // higher level in that range is weaker than any lower one. The range runs far past the menus'
    // strengths so that the caps come into play.
    for (int level = 0; level < 30; ++level) {
      const ComputerStrength lower = StrengthAt(rules, level), higher = StrengthAt(rules, level + 1);
      EXPECT_GE(higher.stats.speed, lower.stats.speed) << level;
      // Inaccuracy is an error, so it runs the other way: stronger means smaller. It must also
      // stop at 0, since a falling line without a floor would go negative at high levels.
      EXPECT_LE(higher.stats.inaccuracy, lower.stats.inaccuracy) << level;
      EXPECT_GE(higher.stats.inaccuracy, 0.0f) << level;
      EXPECT_GE(higher.stats.extraJumpPower, lower.stats.extraJumpPower) << level;
      EXPECT_GE(higher.botDelaySpeed, lower.botDelaySpeed) << level;
      EXPECT_LE(higher.botDelaySpeed, 0.4f) << "never cuts more than the whole reaction delay";
      EXPECT_GE(higher.swingSpeed, lower.swingSpeed) << level;
      // Covers the upper level of each step, 1 to 6. Level 0 is covered as well, because its swing
      // speed was just shown to be no greater than level 1's.
      if (level < 6) {
        EXPECT_LT(higher.swingSpeed, 0.5f) << "the menus' strengths never make the swing lock vanish";
      }
      EXPECT_GE(higher.stats.energyRegen, lower.stats.energyRegen) << level;
    }
  }
}

TEST(StatTables, ALinearStatKeepsWithinItsFloorAndCap) {
  struct Case {
    // Given as base, change per level, floor and cap. The last two may be left out, and then they
    // must not limit the result.
    LinearStat stat;
    int level;
    float want;
  };
  // The value is base + perLevel * level, held between floor and cap. 1.0 - 0.3 * 4 = -0.2 is
  // raised to the floor of 0.05, and 0.1 * 9 = 0.9 is cut to the cap of 0.4. A level of -2 gives
  // -0.2 and is raised to 0.
  const Case cases[] = {
      {{1.0f, 0.5f}, 4, 3.0f},                 // no bounds
      {{1.0f, -0.3f, 0.05f}, 2, 0.4f},         // above its floor
      {{1.0f, -0.3f, 0.05f}, 4, 0.05f},        // at its floor
      {{0.0f, 0.1f, -1.0f, 0.4f}, 3, 0.3f},    // below its cap
      {{0.0f, 0.1f, -1.0f, 0.4f}, 9, 0.4f},    // at its cap
      {{0.0f, 0.1f, 0.0f, 0.4f}, -2, 0.0f},    // a negative level meets the floor
  };
  for (const Case& c : cases) EXPECT_NEAR(c.stat.At(c.level), c.want, 1e-6f) << c.level;
}

TEST(StatTables, OverridesParentsAndRefusedRows) {
  using Check = std::function<void(const StatTables&)>;
  struct Case {
    const char* what;
    const char* toml;
    // Where a text is given it must occur in a logged error. Most of these name the table and row,
    // so that whoever edits the file can find the mistake.
    const char* logged;  // nullptr: nothing may be logged
    Check check;
  };
  // The checks capture this reference and compare against it, so a case states only what its few
  // lines change.
  const StatTables& b = Built();
  const Case cases[] = {
      {"a row's own change alone", "[characters.singles2]\nspeed = 3.6\n", nullptr,
       [&](const StatTables& t) {
         EXPECT_FLOAT_EQ(t.singles[2].speed, 3.6f);
         EXPECT_FLOAT_EQ(t.singles[2].inaccuracy, b.singles[2].inaccuracy) << "its other values stay";
         // The row changed is singles2, yet doubles2 moves with it, because parents are resolved
         // after the text has been laid over the shipped tables.
         EXPECT_FLOAT_EQ(t.doubles[2].speed, 3.6f) << "doubles2 extends singles2";
         EXPECT_FLOAT_EQ(t.singles[1].speed, b.singles[1].speed);
       }},
      {"a shared value reaches every row that does not change it", "[characters]\nenergyRegen = 1.5\n", nullptr,
       [&](const StatTables& t) {
         for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.Singles(i).energyRegen, 1.5f) << i;
         EXPECT_FLOAT_EQ(t.Doubles(3).energyRegen, 1.5f);
         // A shared value is the weakest: any row in the chain that gives its own hides it.
         // online1 finds 0 at its parent before the shared 1.5 is reached.
         EXPECT_FLOAT_EQ(t.online[1].energyRegen, 0.0f) << "online0 gives its own, online1 extends it";
         EXPECT_FLOAT_EQ(t.versusComputer.energyRegen, b.versusComputer.energyRegen) << "its own value";
       }},
      {"a new parent", "[characters.doubles0]\nextends = \"versusComputer\"\n", nullptr,
       [&](const StatTables& t) {
         // The speed now comes from versusComputer, while what doubles0 gives itself still lies on
         // top of the new parent.
         EXPECT_FLOAT_EQ(t.doubles[0].speed, b.versusComputer.speed);
         EXPECT_FLOAT_EQ(t.doubles[0].extraJumpPower, b.doubles[0].extraJumpPower) << "its own change stays";
       }},
      {"a racquet row", "[racquets.light]\nswing = 0.2\n", nullptr,
       [&](const StatTables& t) {
         // The file names racquets by row and the code by index: light is 1 here, and heavy is 2
         // in a later case.
         EXPECT_FLOAT_EQ(t.Racquet(1).swing, 0.2f);
         EXPECT_FLOAT_EQ(t.Racquet(1).smash, b.Racquet(1).smash);
         EXPECT_FLOAT_EQ(t.Racquet(0).swing, b.Racquet(0).swing);
       }},
      {"a shared strength row reaches the classes that keep it", "[strength]\nenergyRegen = { base = 1.0, perLevel = 0.2 }\n",
       nullptr,
       [&](const StatTables& t) {
         // 1.0 + 0.2 * 4 = 1.8. The shipped cap is gone because a stat given in the text replaces
         // the whole stat; a cap left out is not taken over from the old row.
         EXPECT_FLOAT_EQ(StrengthAt(t.StrengthOf("BotMovement"), 4).stats.energyRegen, 1.8f) << "no cap now";
         EXPECT_FLOAT_EQ(StrengthAt(t.StrengthOf("DubP4Move"), 4).stats.energyRegen, 1.8f) << "through DubP2Move";
         EXPECT_FLOAT_EQ(StrengthAt(t.StrengthOf("DubP2Move"), 4).stats.speed,
                         StrengthAt(b.StrengthOf("DubP2Move"), 4).stats.speed);
       }},
      {"a class's strength row replaces that stat whole", "[DubP2Move.strength]\nspeed = { base = 2.0, perLevel = 0.5, cap = 3.0 }\n",
       nullptr,
       [&](const StatTables& t) {
         // 2.0 + 0.5 * 4 = 4.0 at level 4, which the cap given in the same entry cuts to 3.0.
         EXPECT_FLOAT_EQ(StrengthAt(t.StrengthOf("DubP2Move"), 4).stats.speed, 3.0f);
         EXPECT_FLOAT_EQ(StrengthAt(t.StrengthOf("DubP4Move"), 4).stats.speed,
                         StrengthAt(b.StrengthOf("DubP4Move"), 4).stats.speed)
             << "the child's own speed stays";
       }},
      {"fixed stats follow their parent", "[BackgroundBot1.stats]\nspeed = 5.0\n", nullptr,
       [&](const StatTables& t) {
         EXPECT_EQ(t.FixedOf("BackgroundBot2").speed, 5.0f);
         // Only the speed was changed, so the child's jump speed must still be the parent's
         // built-in one.
         EXPECT_EQ(t.FixedOf("BackgroundBot2").jumpSpeed, b.FixedOf("BackgroundBot1").jumpSpeed);
       }},
      {"a key that is no stat", "[characters.singles1]\nspeed = 9.0\nstamina = 2.0\n",
       "characters.singles1: stamina is not a stat; singles1 keeps its built-in values",
       [&](const StatTables& t) {
         // An unknown key refuses the row as a whole, so the speed of 9 next to it must not
         // appear.
         ExpectSame(t.singles[1], b.singles[1], "refused as a whole: its valid change is not played either");
         // singles3 extends singles1 and takes its speed from there, so the refused 9 would show
         // up here if it had reached the inheritance.
         EXPECT_FLOAT_EQ(t.singles[3].speed, b.singles[3].speed) << "its child plays over its built-in values";
       }},
      {"a key that is no stat in a class's strength", "[DubP3Move.strength]\nreach = { base = 1.0, perLevel = 0.0 }\n",
       "DubP3Move.strength: reach is not a stat",
       [&](const StatTables& t) {
         EXPECT_FLOAT_EQ(t.StrengthOf("DubP3Move").speed.base, b.StrengthOf("DubP3Move").speed.base);
       }},
      {"a key that is no stat in the shared values", "[racquets]\nweight = 1.0\nswing = 0.2\n",
       "racquets.weight is not a stat",
       [&](const StatTables& t) { EXPECT_FLOAT_EQ(t.racquets[0].swing, b.racquets[0].swing); }},
      {"an unknown parent", "[characters.online2]\nextends = \"online7\"\nspeed = 9.0\n",
       "characters.online2: extends \"online7\", which is not a row of characters",
       [&](const StatTables& t) { ExpectSame(t.online[2], b.online[2], "online2"); }},
      {"a parent from another table", "[Coach.stats]\nextends = \"DubP2Move\"\n",
       "Coach.stats: extends \"DubP2Move\", which is not a row of stats",
       [&](const StatTables& t) { EXPECT_EQ(t.FixedOf("Coach").extraJumpPower, b.FixedOf("Coach").extraJumpPower); }},
      {"a parent that is not a name", "[racquets.heavy]\nextends = 1\n", "racquets.heavy: extends a value that is no name",
       [&](const StatTables& t) { EXPECT_FLOAT_EQ(t.racquets[2].smash, b.racquets[2].smash); }},
      {"a cycle of two", "[characters.singles1]\nextends = \"singles3\"\n",
       "(singles1 -> singles3 -> singles1)",
       [&](const StatTables& t) {
         // The shipped singles3 already extends singles1, so this one line closes the circle. Both
         // rows are refused, and each is reported with a chain that starts at itself.
         EXPECT_TRUE(Log::Contains("(singles3 -> singles1 -> singles3)", LogLevel::Error)) << "both are named";
         ExpectSame(t.singles[1], b.singles[1], "singles1");
         ExpectSame(t.singles[3], b.singles[3], "singles3");
         // doubles1 extends singles1 without being part of the circle. It is not refused, and
         // resolves over the built-in values its parent fell back to.
         ExpectSame(t.doubles[1], b.doubles[1], "a child of a refused row plays over its values");
       }},
      {"a row that extends itself", "[DubP4Move.strength]\nextends = \"DubP4Move\"\n", "(DubP4Move -> DubP4Move)",
       [&](const StatTables& t) {
         EXPECT_FLOAT_EQ(t.StrengthOf("DubP4Move").speed.base, b.StrengthOf("DubP4Move").speed.base);
       }},
      {"a row the table does not have", "[characters.singles4]\nspeed = 4.0\n",
       "characters.singles4: singles4 is not a row of characters",
       [&](const StatTables& t) { ExpectSame(t.Singles(4), b.singles[0], "character 4 stays unknown"); }},
      {"strength rows under a class without them", "[Coach.strength]\nspeed = { base = 1.0, perLevel = 0.1 }\n",
       "Coach.strength: Coach is not a row of strength", [](const StatTables&) {}},
      {"a value out of its range keeps the inherited one", "[characters.doubles1]\nspeed = 40.0\ninaccuracy = 0.2\n",
       "characters.doubles1.speed is 40",
       [&](const StatTables& t) {
         // A known stat with a bad value is treated more mildly than an unknown key: that value
         // alone is dropped. 40 gives way to the speed inherited from singles1, while the 0.2
         // beside it is kept.
         EXPECT_FLOAT_EQ(t.doubles[1].speed, b.singles[1].speed) << "from singles1";
         EXPECT_FLOAT_EQ(t.doubles[1].inaccuracy, 0.2f) << "its right value is played";
       }},
      {"a fixed stat out of its range", "[Coach.stats]\ninaccuracy = -1.0\n", "Coach.stats.inaccuracy is -1",
       [&](const StatTables& t) { EXPECT_EQ(t.FixedOf("Coach").inaccuracy, b.FixedOf("Coach").inaccuracy); }},
      {"a strength stat whose floor is above its cap",
       "[DubP3Move.strength]\nspeed = { base = 1.0, perLevel = 0.1, floor = 3.0, cap = 2.0 }\n",
       "DubP3Move.strength.speed has its floor above its cap",
       [&](const StatTables& t) {
         // Floor 3.0 above cap 2.0 leaves no value that meets both, so the entry is dropped and
         // the built-in speed stays, its base included.
         EXPECT_FLOAT_EQ(t.StrengthOf("DubP3Move").speed.base, b.StrengthOf("DubP3Move").speed.base);
       }},
      {"a strength stat without its rate", "[strength]\nspeed = { base = 3.0 }\n", "strength.speed needs base and perLevel",
       [&](const StatTables& t) { EXPECT_FLOAT_EQ(t.strength.speed.perLevel, b.strength.speed.perLevel); }},
      {"a strength stat that is not a table", "[strength]\nspeed = 3.0\n", "strength.speed is not a table",
       [&](const StatTables& t) { EXPECT_FLOAT_EQ(t.strength.speed.base, b.strength.speed.base); }},
  };
  for (const Case& c : cases) {
    // Adds the case's name to each failure below, including those inside its check, which do not
    // say which case they belong to.
    SCOPED_TRACE(c.what);
    // Emptied for each case, since a case without an expected text fails on any error that names
    // the file, even one left by the case before.
    Log::Clear();
    const PlayersData d = LoadPlayersDataFromString(c.toml);
    if (c.logged) EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.logged;
    else EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error));
    // The values are checked even when an error was expected: a refused entry must be both
    // reported and left without effect.
    c.check(d.stats);
  }
}
