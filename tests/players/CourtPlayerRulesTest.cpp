// The per-class rule tables of data/players.toml drive the one shot model and the one
// computer: each class's differences come out of the same functions fed with its table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "players/BotRules.h"
#include "players/PlayersData.h"
#include "players/ShotModel.h"

using namespace rp;

namespace {

// The function-local static reads the file once, on the first call, and each later call returns
// the same object. References handed out by Rules() therefore stay valid for the rest of the run.
const PlayersData& Shipped() {
  static const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  return data;
}
// className must be a key of the loaded table, because the result of find() is dereferenced
// directly. Callers here pass names of court-player classes, and a new class needs its rules in
// place before a test asks for it.
const CourtPlayerRules& Rules(std::string_view className) { return Shipped().rules.byClass.find(className)->second; }

// Gives the same value for every draw and checks that it lies in the half-open range [a, b) the
// caller asked for. A row using it therefore tests the range as well: a draw of 4 fails if the
// rule under test draws from 0 up to but excluding 4.
IntDraw Always(int value) {
  return [value](int a, int b) {
    EXPECT_GE(value, a);
    EXPECT_LT(value, b);
    return value;
  };
}

// Draws the given values in order.
IntDraw Sequence(std::vector<int> values) {
  // The position lives behind a shared pointer because the lambda is not mutable and could not
  // advance a captured counter. It also means that copies of the draw continue one sequence
  // instead of each starting over.
  auto next = std::make_shared<size_t>(0);
  return [values, next](int a, int b) {
    EXPECT_LT(*next, values.size()) << "one draw too many";
    // Once the list is used up, the draw falls back to a, the lowest legal value. The check above
    // has already failed the test, and since EXPECT does not stop it, this avoids reading past the
    // end of the vector.
    const int v = *next < values.size() ? values[(*next)++] : a;
    EXPECT_GE(v, a);
    EXPECT_LT(v, b);
    return v;
  };
}

}  // namespace

TEST(CourtPlayerRules, TheShippedFileReadsCleanAndIsTheBuiltInTable) {
  // The log keeps messages from earlier loads in the same process, so it is emptied first. The
  // file is then loaded afresh rather than through Shipped(), whose single load may have happened
  // before the log was cleared.
  Log::Clear();
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error)) << "every section reads cleanly";
  for (std::string_view name : kCourtPlayerClasses) EXPECT_TRUE(data.rules.byClass.count(name)) << name;
  // With no file at all the game plays the same rules: the built-in ones are this file.
  const PlayersData none = LoadPlayersData("/nonexistent/players.toml");
  // The comparison samples fields from the control, shot and computer parts instead of whole
  // tables. A rule that is changed in the file has to be changed in the built-in table too, and a
  // field missing from this list is not compared.
  for (std::string_view name : kCourtPlayerClasses) {
    const CourtPlayerRules& file = data.rules.byClass.at(std::string(name));
    const CourtPlayerRules& built = none.rules.byClass.at(std::string(name));
    EXPECT_EQ(file.control.lag, built.control.lag) << name;
    EXPECT_EQ(file.control.swingLockShortening, built.control.swingLockShortening) << name;
    EXPECT_EQ(file.shot.highOverheadFlatten, built.shot.highOverheadFlatten) << name;
    EXPECT_EQ(file.computer.netShots, built.computer.netShots) << name;
    EXPECT_FLOAT_EQ(file.computer.courtDepth, built.computer.courtDepth) << name;
  }
}

// Feeds one selection function with different class tables. An expected nullopt means that the
// computer plays no shot at that position.
TEST(CourtPlayerRules, ComputerShotChoiceByClass) {
  struct Case {
    const char* className;
    glm::vec3 shuttle;  // on the class's own half
    int state;
    int draw;
    std::optional<ShotKind> expected;
    // The sign of the class's side: -1 goes with a half at positive x, 1 with one at negative x.
    // It has to match the sign of shuttle.x, or the row no longer describes a shuttle on the
    // player's own half.
    float mirror;
  };
  // Neighbouring rows bracket a limit or contrast two classes. At z = 4.0 BotMovement lets the
  // shuttle go while DubP2Move clears it, and at 4.15 DubP2Move lets it go too. Overhead with draw
  // 0, DubP2Move drives at x = 0.4 but drops at 0.6, so its near-net line lies between them. At
  // 9.0 from the net DubP3Move still plays, whereas DubP4Move does not.
  const Case cases[] = {
      {"BotMovement", {4, 1.5f, 4.0f}, kDriveZone, 0, std::nullopt, -1.0f},
      {"DubP2Move", {4, 1.5f, 4.0f}, kDriveZone, 0, ShotKind::Clear, -1.0f},
      {"DubP2Move", {4, 1.5f, 4.15f}, kDriveZone, 0, std::nullopt, -1.0f},
      {"DubP2Move", {0.4f, 2.0f, 0}, kOverhead, 0, ShotKind::Drive, -1.0f},
      {"DubP2Move", {0.6f, 2.0f, 0}, kOverhead, 0, ShotKind::Drop, -1.0f},
      {"DubP2Move", {0.4f, 1.5f, 0}, kDriveZone, 0, ShotKind::Drive, -1.0f},
      {"BotMovement", {0.4f, 1.5f, 0}, kDriveZone, 0, ShotKind::Clear, -1.0f},
      {"DubP4Move", {9.0f, 1.5f, 0}, kDriveZone, 0, std::nullopt, -1.0f},
      {"DubP3Move", {-9.0f, 1.5f, 0}, kDriveZone, 0, ShotKind::Clear, 1.0f},
      {"BackgroundBot1", {-9.0f, 1.5f, 0}, kDriveZone, 0, ShotKind::Clear, 1.0f},
      {"BackgroundBot2", {9.0f, 1.5f, 0}, kDriveZone, 0, std::nullopt, -1.0f},
      {"BackgroundBot2", {1.0f, 3.0f, 0}, kOverhead, 1, ShotKind::Drop, -1.0f},
      {"BackgroundBot2", {1.0f, 3.0f, 0}, kOverhead, 3, ShotKind::Drive, -1.0f},
      {"BackgroundBot2", {1.0f, 3.0f, 0}, kOverhead, 4, ShotKind::Clear, -1.0f},
      {"BackgroundBot1", {-1.0f, 3.0f, 0}, kOverhead, 4, ShotKind::Clear, 1.0f},
  };
  for (const Case& c : cases) {
    const auto shot = BotShotSelection(c.shuttle, c.state, c.mirror, Always(c.draw), Rules(c.className).computer);
    EXPECT_EQ(shot, c.expected) << c.className << " at " << c.shuttle.x << ", " << c.shuttle.y << ", " << c.shuttle.z;
  }
}

TEST(CourtPlayerRules, ComputerTargetsChaseJumpAndDelayByClass) {
  // The middle of a row: singles and the menu rally draw again between the corners, doubles
  // keeps a middle clear and the coach any middle.
  struct Target {
    const char* className;
    ShotKind shot;
    // The results of the random draws in the order they are asked for. A class that keeps the
    // middle gets one value, so an unwanted second draw fails inside Sequence.
    std::vector<int> draws;
    int target;
  };
  // Clears aim at 0 to 2, drives at 3 to 5 and drops at 6 to 8. For BotMovement a clear draws 1,
  // the middle, then 0, which picks corner 0; BackgroundBot2 draws 1 and 1 and gets corner 2. For
  // DubP2Move a drive draws 4, then 0, and ends at 3, while its clear stays at 1 after a single
  // draw.
  const Target targets[] = {
      {"BotMovement", ShotKind::Clear, {1, 0}, 0},    {"BackgroundBot2", ShotKind::Clear, {1, 1}, 2},
      {"DubP2Move", ShotKind::Clear, {1}, 1},         {"Coach", ShotKind::Clear, {1}, 1},
      {"DubP2Move", ShotKind::Drive, {4, 0}, 3},      {"Coach", ShotKind::Drive, {4}, 4},
      {"DubP3Move", ShotKind::Drop, {7}, 7},
  };
  for (const Target& t : targets) {
    EXPECT_EQ(ComputerTargetIndex(t.shot, 0.0f, -1.0f, Sequence(t.draws), Rules(t.className).computer), t.target)
        << t.className << " " << ShotName(t.shot);
  }

  // The close box: 1.5 along x in singles, 1.0 in doubles and behind the menu.
  const glm::vec3 own{4, 0, 1};
  // The shuttle is 5.2 - 4 = 1.2 away along x and level in z, so it falls inside a box of 1.5 but
  // outside one of 1.0.
  EXPECT_TRUE(ShuttleClose({5.2f, 2, 1}, own, Rules("BotMovement").computer));
  EXPECT_FALSE(ShuttleClose({5.2f, 2, 1}, own, Rules("DubP4Move").computer));
  EXPECT_FALSE(ShuttleClose({5.2f, 2, 1}, own, Rules("BackgroundBot2").computer));

  struct Jump {
    const char* className;
    int level;
    float reach;
    bool mayJump;
  };
  // Reach alone does not settle whether a jump is allowed: at 0.5 DubP2Move on level 0 may not
  // jump, but DubP3Move on level 1 may. Levels 29 and 30 sit on either side of the step from 2.5
  // to 3.5. The menu rally has the same reach of 2.0 on levels 0 and 6.
  const Jump jumps[] = {
      {"BotMovement", 0, 0.5f, false}, {"BotMovement", 4, 2.5f, true},  {"DubP2Move", 0, 0.5f, false},
      {"DubP3Move", 1, 0.5f, true},    {"DubP3Move", 29, 2.5f, true},   {"DubP3Move", 30, 3.5f, true},
      {"BackgroundBot1", 0, 2.0f, true}, {"BackgroundBot2", 6, 2.0f, true},
  };
  for (const Jump& j : jumps) {
    const ComputerRules& rules = Rules(j.className).computer;
    EXPECT_FLOAT_EQ(JumpReach(j.level, rules), j.reach) << j.className << " " << j.level;
    // The shuttle hangs straight above the player, so the distance along x and z is zero and the
    // result depends on height, level and the class's table.
    EXPECT_EQ(JumpChanceInReach(own + glm::vec3(0, 4, 0), own, j.level, rules), j.mayJump) << j.className;
  }
  EXPECT_EQ(Rules("BotMovement").computer.jumpDraw, 3);     // 2 in 3
  EXPECT_EQ(Rules("DubP4Move").computer.jumpDraw, 5);       // 4 in 5
  EXPECT_EQ(Rules("BackgroundBot2").computer.jumpDraw, 4);  // 3 in 4

  EXPECT_FLOAT_EQ(ReactionDelay(0.3f, Rules("BotMovement").computer), 0.1f);
  EXPECT_FLOAT_EQ(ReactionDelay(0.3f, Rules("BackgroundBot1").computer), 0.1f) << "0.1 s, no random part";
  // Both classes give 0.1 at an input of 0.3, so this second value is what shows that
  // BackgroundBot1's delay does not depend on the input.
  EXPECT_FLOAT_EQ(ReactionDelay(0.0f, Rules("BackgroundBot1").computer), 0.1f);

  // The chase factors are the same everywhere; the near-net line is the class's.
  const glm::vec3 chase = ChasePoint(3.0f, 2.0f, -1.0f, Rules("DubP2Move").computer);
  // 3.0 × 0.85 = 2.55 and 2.0 × 0.95 = 1.9, the factors for a near target. ComputerControlTest
  // covers the farther ones in singles, where 3.1 becomes 3.1 × 0.8 = 2.48.
  EXPECT_NEAR(chase.x, 2.55f, 1e-5f);
  EXPECT_NEAR(chase.z, 1.9f, 1e-5f);
}

TEST(CourtPlayerRules, OnlineShotModelFromItsTable) {
  const ShotRules& online = Rules("NetworkPlayer").shot;
  const ShotRules& singles = Rules("PlayerMovement").shot;
  const Shot angles{50.0f, 70.0f};
  // A height of 3.6 is just above the 3.5 line of the high-overhead rules, and 5 units from the
  // net keeps the near-net rules out of the comparison.
  const glm::vec3 highDeep{-5.0f, 3.6f, 0.0f};
  struct Angle {
    ShotKind shot;
    float singles, online;
  };
  // Measured from the first angle, 50, singles ends 20 lower for a clear and 10 lower for a drop,
  // and leaves the long serve alone. Online ends 15 lower for all three. The drive stays at 50 in
  // both.
  const Angle rows[] = {{ShotKind::Clear, 30.0f, 35.0f}, {ShotKind::Drop, 40.0f, 35.0f},
                        {ShotKind::Drive, 50.0f, 50.0f}, {ShotKind::LongServe, 50.0f, 35.0f}};
  for (const Angle& a : rows) {
    EXPECT_FLOAT_EQ(LaunchAngleDegrees(angles, a.shot, kOverhead, highDeep, 1.0f, singles), a.singles) << ShotName(a.shot);
    EXPECT_FLOAT_EQ(LaunchAngleDegrees(angles, a.shot, kOverhead, highDeep, 1.0f, online), a.online) << ShotName(a.shot);
  }
  // The near-net drop rules come first for both.
  EXPECT_FLOAT_EQ(LaunchAngleDegrees(angles, ShotKind::Drop, kOverhead, {-1.0f, 3.6f, 0}, 1.0f, online), 45.0f);

  // Online smash: 5p down and 8p forward above 3.5, no near-net multipliers; cross-court doubled.
  const float p = 1.2f;
  // The shuttle is put only 0.3 from the net so that a near-net multiplier would show up in the
  // result. With p = 1.2 the expected velocity is 9.6 forward and 6 down.
  const glm::vec3 jumpSmash = ExtraVelocity(ShotKind::Drive, kOverhead, 4, {-0.3f, 3.6f, 0.0f}, 0.0f, p, 1.0f, online);
  EXPECT_FLOAT_EQ(jumpSmash.x, 8.0f * p);
  EXPECT_FLOAT_EQ(jumpSmash.y, -5.0f * p);
  EXPECT_FLOAT_EQ(CrossCourtSmash(3, 0.0f, 3.6f, p, 1.0f, online), 2.0f * p);
  EXPECT_FLOAT_EQ(CrossCourtSmash(3, 0.0f, 3.6f, p, 1.0f, singles), 1.75f * p);
  // Online drop: 3 forward above 3.5 anywhere, nothing else; no cross-court drop term.
  const glm::vec3 netDrop = ExtraVelocity(ShotKind::Drop, kOverhead, 6, {-1.0f, 3.6f, 0.0f}, 3.0f, p, 1.0f, online);
  EXPECT_FLOAT_EQ(netDrop.x, 3.0f);
  EXPECT_FLOAT_EQ(netDrop.y, 0.0f);
  EXPECT_FLOAT_EQ(netDrop.z, 0.0f);
  // The same drop at height 2.0 gets no extra velocity at all, which ties the 3 forward above to
  // the height. The comparison is exact because nothing may be added.
  EXPECT_EQ(ExtraVelocity(ShotKind::Drop, kOverhead, 6, {-5.0f, 2.0f, 0.0f}, 3.0f, p, 1.0f, online), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(PowerDueToState(kLiftZone, online.power), 0.933f);
  EXPECT_FLOAT_EQ(PowerDueToState(kLiftZone, singles.power), 0.95f);
}

TEST(CourtPlayerRules, CoachHitsExactlyAndLouder) {
  const ShotRules& coach = Rules("Coach").shot;
  HitInput in;
  in.shot = ShotKind::Clear;
  in.angles = {45.0f, 45.0f};
  in.strokeState = kDriveZone;
  in.target = {-7.0f, 0.0f, 2.0f};
  in.shuttle = {6.0f, 1.5f, -1.0f};
  in.player = {5.0f, 0.0f, 0.0f};
  // The inaccuracy must not be zero here, otherwise an aim error of zero would say nothing about
  // the coach's table.
  in.newInacc = 0.5f;
  in.mirror = -1.0f;
  in.rules = coach;
  const HitOutcome out = ResolveHit(in);
  EXPECT_EQ(out.aimError, glm::vec3(0.0f)) << "whatever the inaccuracy";
  EXPECT_EQ(out.aimPoint, in.target);
  in.rules = Rules("BotMovement").shot;
  // Only the rule table has changed since the first call. The error appearing now shows that the
  // coach's exact hit comes from its table and not from the input.
  EXPECT_NE(ResolveHit(in).aimError, glm::vec3(0.0f));

  EXPECT_FLOAT_EQ(RacquetSoundFor(ShotKind::Drive, kOverhead, 3.6f, coach).volume, 1.25f);
  EXPECT_FLOAT_EQ(RacquetSoundFor(ShotKind::Drop, kOverhead, 3.6f, coach).volume, 1.0f);
  EXPECT_FLOAT_EQ(RacquetSoundFor(ShotKind::Drop, kDriveZone, 2.0f, coach).volume, 0.9f);
  EXPECT_FLOAT_EQ(RacquetSoundFor(ShotKind::Drive, kOverhead, 3.6f, Rules("BotMovement").shot).volume, 1.0f);
}

TEST(CourtPlayerRules, ControlDifferencesByClass) {
  struct Case {
    const char* className;
    RallySignal signal;
    bool energy, swingWindow;
    float rallyStartDelay, lockBase;
    SwingLockShortening shortening;
    float liftLag;
  };
  // The base and the shortening belong together. With BotSwingSpeed, ComputerControlTest expects
  // an overhead lock of 0.5 - 0.05 × 6 = 0.2 s on level 6. The classes with no shortening have a
  // lower base instead, 0.45 in training and 0.25 in the menu rally.
  const Case cases[] = {
      {"PlayerMovement", RallySignal::Referee, true, true, 0.1f, 0.5f, SwingLockShortening::SwingSpeed, 1.75f},
      {"BotMovement", RallySignal::Referee, true, true, 0.1f, 0.5f, SwingLockShortening::BotSwingSpeed, 1.5f},
      {"DubP4Move", RallySignal::Referee, true, true, 0.1f, 0.5f, SwingLockShortening::SwingSpeed, 1.75f},
      {"PlayerMovementTrain", RallySignal::Training, false, true, 0.1f, 0.45f, SwingLockShortening::None, 1.75f},
      {"BackgroundBot1", RallySignal::None, false, true, 0.1f, 0.25f, SwingLockShortening::None, 1.5f},
      {"NetworkPlayer", RallySignal::Referee, false, false, 0.0f, 0.5f, SwingLockShortening::SwingSpeed, 1.75f},
      {"NetworkBot", RallySignal::Referee, false, false, 0.0f, 0.5f, SwingLockShortening::BotSwingSpeed, 1.5f},
  };
  for (const Case& c : cases) {
    const ControlRules& r = Rules(c.className).control;
    EXPECT_EQ(r.rallySignal, c.signal) << c.className;
    EXPECT_EQ(r.energy, c.energy) << c.className;
    EXPECT_EQ(r.swingWindow, c.swingWindow) << c.className;
    EXPECT_FLOAT_EQ(r.rallyStartDelay, c.rallyStartDelay) << c.className;
    EXPECT_FLOAT_EQ(r.swingLockBase, c.lockBase) << c.className;
    EXPECT_EQ(r.swingLockShortening, c.shortening) << c.className;
    EXPECT_FLOAT_EQ(LagDueToState(kLiftZone, r.lag), c.liftLag) << c.className;
  }
  // Only the menu rally's players spend an armed swing in every physics step wherever the
  // shuttle is. They and the online players lock themselves with every rally hit; only the
  // online players swing (and lock) at a press that finds nothing to hit.
  for (std::string_view name : kCourtPlayerClasses) {
    // The loop runs over every class name, so a class added to kCourtPlayerClasses is held to the
    // ordinary rules until it is named in one of these two groups.
    const bool menuRally = name == "BackgroundBot1" || name == "BackgroundBot2";
    const bool online = name == "NetworkPlayer" || name == "NetworkBot";
    EXPECT_EQ(Rules(name).control.hitLocks, menuRally || online) << name;
    EXPECT_EQ(Rules(name).control.missedSwings, online) << name;
    EXPECT_EQ(Rules(name).computer.swingNeedsOwnHalf, !menuRally) << name;
  }
}

TEST(CourtPlayerRules, BadTablesAreLoggedAndKeepTheBuiltIns) {
  struct Case {
    const char* what;
    const char* toml;
    // The section and key that the error message has to contain, so that a log line about some
    // other key does not satisfy the row.
    const char* logged;
  };
  const Case cases[] = {
      {"unknown live signal", "[BotMovement.rules.control]\nrallySignal = \"sometimes\"\n", "control.rallySignal"},
      {"two lag factors", "[BotMovement.rules.control]\nlag = [1.0, 1.25]\n", "control.lag"},
      {"a jump never drawn", "[BotMovement.rules.computer]\njumpDraw = 0\n", "computer.jumpDraw"},
      {"a fraction for a count", "[BotMovement.rules.computer]\njumpDraw = 2.5\n", "computer.jumpDraw"},
      {"a serve among the net shots", "[BotMovement.rules.computer]\nnetShots = [\"drop\", \"longServe\"]\n",
       "computer.netShots"},
      {"an empty net-shot list", "[BotMovement.rules.computer]\nnetShots = []\n", "computer.netShots"},
      {"text for a switch", "[BotMovement.rules.control]\nenergy = \"yes\"\n", "control.energy"},
      {"a negative power", "[BotMovement.rules.shot]\npower = [1.0, -0.9, 0.9]\n", "shot.power"},
  };
  const CourtPlayerRules built = BuiltInRules("BotMovement");
  for (const Case& c : cases) {
    // Two rows break jumpDraw and two break netShots. Without clearing, the message of the first
    // would let the second pass even if its own error were never logged.
    Log::Clear();
    // Stored by value because the loaded PlayersData is a temporary that is gone after this
    // statement.
    const CourtPlayerRules r = LoadPlayersDataFromString(c.toml).RulesFor("BotMovement");
    EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.what;
    // Each row checks all these fields, not just the broken one, so a bad key may not disturb its
    // neighbours. A list with one bad entry has to fall back as a whole: in the netShots row the
    // valid "drop" is not kept on its own, and the power row does not keep 1.0 and 0.9 around a
    // replaced middle value.
    EXPECT_EQ(r.control.rallySignal, built.control.rallySignal) << c.what;
    EXPECT_EQ(r.control.lag, built.control.lag) << c.what;
    EXPECT_EQ(r.control.energy, built.control.energy) << c.what;
    EXPECT_EQ(r.computer.jumpDraw, built.computer.jumpDraw) << c.what;
    EXPECT_EQ(r.computer.netShots, built.computer.netShots) << c.what;
    EXPECT_EQ(r.shot.power, built.shot.power) << c.what;
  }
}
