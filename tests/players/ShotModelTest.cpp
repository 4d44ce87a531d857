/*
 * Tests the shot rules as plain functions, without an engine: choosing a target marker, launch
 * angle, aim error, extra velocity, stroke factors, sound and the ballistic solution, and finally
 * ResolveHit, which combines several of them. Most tests are tables whose rows sit on both sides
 * of a bound. Both court halves are covered by one sign, the mirror, and many cases are run for
 * Red and then reflected for Blue. Randomness enters through an IntDraw argument, so draws can be
 * scripted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "players/ShotModel.h"

using namespace rp;

namespace {

// The mirror is the sign of the forward direction: Red stands at x < 0 and hits toward +x, Blue
// the reverse. Multiplying x by it turns either half into Red's.
constexpr float kRed = 1.0f;
constexpr float kBlue = -1.0f;

// Draws scripted in order; fails the test when the code asks for more or a wrong range.
struct ScriptedDraws {
  // Consumed from the front, so after a call the leftovers show whether the code drew fewer
  // numbers than scripted.
  std::deque<int> values;
  IntDraw fn() {
    // Captures this, so the struct must outlive the function it hands out. The range is half-open:
    // b itself is not a legal draw.
    return [this](int a, int b) {
      EXPECT_FALSE(values.empty()) << "unexpected draw " << a << ".." << b;
      // front() on an empty deque is undefined behaviour; returning the lower bound lets the test
      // go on to report the failure.
      if (values.empty()) return a;
      const int v = values.front();
      values.pop_front();
      EXPECT_GE(v, a);
      EXPECT_LT(v, b);
      return v;
    };
  }
};

}  // namespace

TEST(TargetIndex, StickSignChoosesTheMarker) {
  struct Case {
    ShotKind shot;
    float horizontal;
    int expected;
  };
  // Each shot owns three consecutive markers, from 0 for clears, 3 for drives and 6 for drops; a
  // positive stick adds 0, a centred one 1 and a negative one 2. There is no dead zone, so 1e-6
  // already counts as a side, while -0.0 compares equal to zero and stays in the middle.
  const Case cases[] = {
      {ShotKind::Clear, 0.0f, 1},   {ShotKind::Clear, 1e-6f, 0},  {ShotKind::Clear, -1e-6f, 2},
      {ShotKind::Drive, 0.0f, 4},   {ShotKind::Drive, 0.3f, 3},   {ShotKind::Drive, -1.0f, 5},
      {ShotKind::Drop, 0.0f, 7},    {ShotKind::Drop, 1.0f, 6},    {ShotKind::Drop, -0.01f, 8},
      {ShotKind::Clear, -0.0f, 1},
  };
  for (const Case& c : cases)
    for (float mirror : {kRed, kBlue})
      EXPECT_EQ(TargetIndexFromStick(c.shot, c.horizontal, 1.0f, mirror), c.expected)
          << ShotName(c.shot) << " h=" << c.horizontal << " mirror=" << mirror;
}

TEST(TargetIndex, ServeMarkersFollowTheServersSide) {
  struct Case {
    float mirror, ownZ;
    int shortServe, longServe;
  };
  // The side is the sign of ownZ times the mirror: negative gives 9 and 10, zero or positive gives
  // 11 and 12. Blue at z = 1 therefore matches Red at z = -1.
  const Case cases[] = {
      {kRed, -1.0f, 9, 10}, {kRed, 0.0f, 11, 12}, {kRed, 1.0f, 11, 12},
      {kBlue, 1.0f, 9, 10}, {kBlue, 0.0f, 11, 12}, {kBlue, -1.0f, 11, 12},
  };
  for (const Case& c : cases) {
    // The stick is pushed to opposite sides in the two calls to show that it has no say in a
    // serve.
    EXPECT_EQ(TargetIndexFromStick(ShotKind::ShortServe, 0.7f, c.ownZ, c.mirror), c.shortServe) << c.ownZ;
    EXPECT_EQ(TargetIndexFromStick(ShotKind::LongServe, -0.7f, c.ownZ, c.mirror), c.longServe) << c.ownZ;
  }
}

TEST(TargetIndex, ComputerDrawsFollowTheTable) {
  struct Case {
    ShotKind shot;
    std::deque<int> draws;
    int expected;
  };
  // For clears and drives the middle marker triggers a second draw, where 0 picks the first corner
  // and 1 the last: a clear drawing 1, then 1, goes to 2. Drops keep their middle marker after one
  // draw, and a serve draws nothing because the server's side decides it.
  const Case cases[] = {
      {ShotKind::Clear, {0}, 0},    {ShotKind::Clear, {2}, 2},    {ShotKind::Clear, {1, 1}, 2},
      {ShotKind::Clear, {1, 0}, 0}, {ShotKind::Drive, {3}, 3},    {ShotKind::Drive, {5}, 5},
      {ShotKind::Drive, {4, 1}, 5}, {ShotKind::Drive, {4, 0}, 3}, {ShotKind::Drop, {6}, 6},
      {ShotKind::Drop, {7}, 7},     {ShotKind::Drop, {8}, 8},     {ShotKind::LongServe, {}, 10},
  };
  for (const Case& c : cases) {
    ScriptedDraws draws{c.draws};
    EXPECT_EQ(ComputerTargetIndex(c.shot, 1.0f, kBlue, draws.fn()), c.expected) << ShotName(c.shot);
    // Catches a draw that was scripted but not used, as when the second draw is skipped.
    EXPECT_TRUE(draws.values.empty());
  }
}

TEST(TargetIndex, ComputerNeverPicksTheMiddleOfClearsOrDrives) {
  // For a clear this draws 1 of 0..2, the middle, and then 1 of 0..1, which selects marker 2.
  IntDraw engine = [](int a, int b) { return a + (b - a) / 2; };  // always the middle value
  EXPECT_EQ(ComputerTargetIndex(ShotKind::Clear, 0.0f, kBlue, engine), 2);
  std::mt19937 gen(7);
  // The standard distribution includes its upper end, whereas IntDraw excludes it, hence b - 1.
  IntDraw uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(gen); };
  int corners[13] = {};
  for (int i = 0; i < 4000; ++i) {
    ++corners[ComputerTargetIndex(ShotKind::Clear, 0.0f, kBlue, uniform)];
    ++corners[ComputerTargetIndex(ShotKind::Drive, 0.0f, kBlue, uniform)];
  }
  EXPECT_EQ(corners[1], 0);
  EXPECT_EQ(corners[4], 0);
  // A corner comes up directly one time in three, plus half of the redrawn third: 1/3 + 1/6 = 1/2,
  // or 2000 of 4000. One standard deviation is about 32, so the margin of 200 leaves room for
  // libraries whose distribution gives another sequence for the same seed.
  for (int t : {0, 2, 3, 5}) EXPECT_NEAR(corners[t], 2000, 200) << t;
}

TEST(LaunchAngle, RulesA1ToA4WithTheirBounds) {
  // yForce is 40 and xForce 60; keeping them apart shows which of the two a rule starts from.
  const Shot angles{40.0f, 60.0f};
  struct Case {
    const char* what;
    ShotKind shot;
    int state;
    glm::vec3 shuttle;  // for the Red half; the Blue case mirrors x
    float expected;
  };
  // Within 2 units of the net, bound included, a lift-zone drop uses xForce and other drops use 5
  // degrees less than yForce. Deeper overhead drops lose 10 degrees, and overhead clears lose 20,
  // only when strictly above 3.5. The near-net rule is tested before the height rule: a drop at x
  // = -1 and y = 4 meets both conditions and gets 35, not 30.
  const Case cases[] = {
      {"A1 lift drop at the bound", ShotKind::Drop, kLiftZone, {-2.0f, 1.0f, 0}, 60.0f},
      {"A1 lift drop near net", ShotKind::Drop, kLiftZone, {-0.5f, 0.5f, 0}, 60.0f},
      {"lift drop just behind the bound", ShotKind::Drop, kLiftZone, {-2.01f, 1.0f, 0}, 40.0f},
      {"A2 overhead drop at the bound", ShotKind::Drop, kOverhead, {-2.0f, 2.5f, 0}, 35.0f},
      {"A2 wins over A3 when high", ShotKind::Drop, kOverhead, {-1.0f, 4.0f, 0}, 35.0f},
      {"A2 drive-zone drop", ShotKind::Drop, kDriveZone, {-1.0f, 1.5f, 0}, 35.0f},
      {"A3 high deep drop", ShotKind::Drop, kOverhead, {-5.0f, 3.6f, 0}, 30.0f},
      {"A3 needs strictly higher than 3.5", ShotKind::Drop, kOverhead, {-5.0f, 3.5f, 0}, 40.0f},
      {"A4 high overhead clear", ShotKind::Clear, kOverhead, {-6.0f, 3.51f, 0}, 20.0f},
      {"A4 not at 3.5", ShotKind::Clear, kOverhead, {-6.0f, 3.5f, 0}, 40.0f},
      {"A4 needs the overhead zone", ShotKind::Clear, kDriveZone, {-6.0f, 4.0f, 0}, 40.0f},
      {"drive keeps yForce", ShotKind::Drive, kOverhead, {-1.0f, 4.0f, 0}, 40.0f},
      {"deep drive-zone drop keeps yForce", ShotKind::Drop, kDriveZone, {-4.0f, 4.0f, 0}, 40.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LaunchAngleDegrees(angles, c.shot, c.state, c.shuttle, kRed), c.expected) << c.what;
    // Only x is reflected, since these rules look at distance from the net and height.
    const glm::vec3 mirrored{-c.shuttle.x, c.shuttle.y, c.shuttle.z};
    EXPECT_FLOAT_EQ(LaunchAngleDegrees(angles, c.shot, c.state, mirrored, kBlue), c.expected) << c.what << " (Blue)";
  }
}

TEST(AimError, SpreadByDistanceFromNetAndShot) {
  struct Case {
    ShotKind shot;
    float shuttleX;
    float expected;
  };
  // The spread is 0.75 up to and including 2 units from the net and 1.5 beyond. Clears take half
  // of that: 0.375 near and 0.75 deep.
  const Case cases[] = {
      {ShotKind::Drive, -2.0f, 0.75f}, {ShotKind::Drive, -2.01f, 1.5f}, {ShotKind::Clear, -1.0f, 0.375f},
      {ShotKind::Clear, -6.0f, 0.75f}, {ShotKind::Drop, -0.1f, 0.75f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(AimSpread(c.shot, c.shuttleX, kRed), c.expected);
    EXPECT_FLOAT_EQ(AimSpread(c.shot, -c.shuttleX, kBlue), c.expected);
  }
}

TEST(AimError, ServeErrorIsAlongTheCourtOnly) {
  // A serve puts the shuttle half a unit toward the net and up from the body.
  const glm::vec3 body{-5.0f, 1.0f, -1.5f};
  // With no sideways offset between shuttle and body the z error vanishes. Along the court it is
  // spread * offset * inaccuracy: the shuttle is at x = -4.5, so 1.5 * 0.5 * 0.4 = 0.3.
  const glm::vec3 shuttle = body + glm::vec3(0.5f, 0.5f, 0.0f);
  const glm::vec3 e = AimError(ShotKind::LongServe, shuttle, body, 0.4f, kRed);
  EXPECT_FLOAT_EQ(e.x, 1.5f * 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(e.y, 0.0f);
  EXPECT_FLOAT_EQ(e.z, 0.0f);
  // The sideways offset counts double: 0.75 * 2 * 1 * 0.2 = 0.3, against 0.75 * 0.5 * 0.2 = 0.075
  // along the court.
  const glm::vec3 sideways = AimError(ShotKind::Drive, {-1.0f, 1.0f, 1.0f}, {-1.5f, 0.0f, 0.0f}, 0.2f, kRed);
  EXPECT_FLOAT_EQ(sideways.x, 0.75f * 0.5f * 0.2f);
  EXPECT_FLOAT_EQ(sideways.z, 0.75f * 2.0f * 1.0f * 0.2f);
}

TEST(ExtraVelocity, RowsAndNearNetMultipliers) {
  struct Case {
    const char* what;
    ShotKind shot;
    int state;
    int targetX;
    glm::vec3 shuttle;  // Red half
    float ownZ;
    glm::vec3 expected;  // (fwd, -down, side) for the Red half, newJump 1.2
  };
  // Different from 1 so that a missing or doubled factor shows. Smash rows scale with it; drop
  // rows do not.
  const float p = 1.2f;
  // A smash adds 5.5p forward and 3.25p down, or 7p and 4.75p when struck above 3.5. From x =
  // -0.65 to the net the downward part triples, and a cross-court smash there also keeps only 0.8
  // of its forward part: 5.28 forward and 11.7 down for p = 1.2. A drop gets its extra only
  // overhead and at least 2 units from the net.
  const Case cases[] = {
      {"jump smash, middle, straight", ShotKind::Drive, kOverhead, 4, {-5, 3.6f, 0}, 0.0f, {p * 7, -p * 4.75f, 0}},
      {"smash at 3.5 is not a jump smash", ShotKind::Drive, kOverhead, 4, {-5, 3.5f, 0}, 0.0f, {p * 5.5f, -p * 3.25f, 0}},
      {"smash at -0.65 hits down hard", ShotKind::Drive, kOverhead, 4, {-0.65f, 3.0f, 0}, 0.0f,
       {p * 5.5f, -p * 3.25f * 3, 0}},
      {"smash at -0.66 does not", ShotKind::Drive, kOverhead, 4, {-0.66f, 3.0f, 0}, 0.0f, {p * 5.5f, -p * 3.25f, 0}},
      {"cross smash near net loses forward", ShotKind::Drive, kOverhead, 3, {-0.5f, 3.0f, 0}, 0.0f,
       {p * 5.5f * 0.8f, -p * 3.25f * 3, p}},
      {"cross jump smash", ShotKind::Drive, kOverhead, 3, {-4, 3.8f, 0}, 0.0f, {p * 7, -p * 4.75f, p * 1.75f}},
      {"deep drop at -2 exactly", ShotKind::Drop, kOverhead, 7, {-2.0f, 3.0f, 0}, 0.0f, {3, -3, 0}},
      {"high deep drop", ShotKind::Drop, kOverhead, 6, {-5.0f, 3.7f, 0}, 0.0f, {5, -3, 0.5f * 2}},
      {"drop inside -2 gets nothing", ShotKind::Drop, kOverhead, 7, {-1.99f, 3.0f, 0}, 0.0f, {0, 0, 0}},
      {"lift-zone drop never gets it", ShotKind::Drop, kLiftZone, 7, {-2.01f, 0.5f, 0}, 0.0f, {0, 0, 0}},
      {"drive-zone drive gets nothing", ShotKind::Drive, kDriveZone, 3, {-3, 1.5f, 0}, 0.0f, {0, 0, 0}},
      {"clear gets nothing", ShotKind::Clear, kOverhead, 0, {-6, 4.0f, 0}, 0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 red = ExtraVelocity(c.shot, c.state, c.targetX, c.shuttle, c.ownZ, p, kRed);
    EXPECT_NEAR(red.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(red.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(red.z, c.expected.z, 1e-5f) << c.what;
    // The Blue half: x mirrored, forward toward -x, and its markers mirrored across.
    const glm::vec3 blue = ExtraVelocity(c.shot, c.state, MirrorTargetIndex(c.targetX),
                                         {-c.shuttle.x, c.shuttle.y, c.shuttle.z}, c.ownZ, p, kBlue);
    // Forward changes sign with the half. The sideways part does not, because ownZ is unchanged
    // and the mirrored index names the marker on the same side of the court.
    EXPECT_NEAR(blue.x, -c.expected.x, 1e-5f) << c.what << " (Blue)";
    EXPECT_NEAR(blue.y, c.expected.y, 1e-5f) << c.what << " (Blue)";
    EXPECT_NEAR(blue.z, c.expected.z, 1e-5f) << c.what << " (Blue)";
  }
}

TEST(CrossCourt, SmashTableForBothSlots) {
  struct Case {
    float ownZ;
    int index;
    float factor;  // times p, for the Red player
  };
  // For Red a positive result pushes toward +z. From z = 2 or beyond, marker 3 is straight ahead
  // and gets 0, while 4 and 5 lie across the court and get -2; z = -2 is the reverse. Between
  // those bounds only the side markers count, with 1 toward 3 and -1 toward 5. Indices that are
  // not drive markers give 0.
  const Case cases[] = {
      {2.0f, 4, -2}, {2.5f, 5, -2}, {2.0f, 3, 0}, {-2.0f, 3, 2}, {-3.0f, 4, 2}, {-2.0f, 5, 0},
      {1.99f, 3, 1}, {0.0f, 5, -1}, {0.0f, 4, 0}, {-1.99f, 3, 1}, {0.0f, 0, 0}, {0.0f, 9, 0},
  };
  for (const Case& c : cases) {
    const float want = c.factor * 1.3f;
    EXPECT_FLOAT_EQ(CrossCourtSmash(c.index, c.ownZ, 3.0f, 1.3f, kRed), want) << "z=" << c.ownZ << " t=" << c.index;
    // Above 3.5 the sideways push grows by 1.75: for factor -2 and p = 1.3 it goes from -2.6 to
    // -4.55.
    EXPECT_FLOAT_EQ(CrossCourtSmash(c.index, c.ownZ, 3.51f, 1.3f, kRed), want * 1.75f);
    // The Blue player aims at the mirrored marker for the same shot across the court.
    EXPECT_FLOAT_EQ(CrossCourtSmash(MirrorTargetIndex(c.index), c.ownZ, 3.0f, 1.3f, kBlue), want);
  }
}

// Written out without MirrorTargetIndex, so that an error in that function and a matching one in
// the Blue table cannot cancel each other as they could in the test above.
TEST(CrossCourt, BlueSmashRowsAsWritten) {
  // The Blue player's own table, row by row (p = 1).
  struct Case {
    float ownZ;
    int index;
    float expected;
  };
  const Case cases[] = {{2.0f, 3, -2}, {2.0f, 4, -2}, {2.0f, 5, 0},  {-2.0f, 4, 2}, {-2.0f, 5, 2},
                        {-2.0f, 3, 0}, {0.0f, 3, -1}, {0.0f, 5, 1},  {0.0f, 4, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CrossCourtSmash(c.index, c.ownZ, 1.0f, 1.0f, kBlue), c.expected);
}

TEST(CrossCourt, DropTablesForBothSlots) {
  struct Case {
    float mirror, ownZ;
    int index;
    float expected;
  };
  // Same layout as the smash table with half the strength: 1 from a wide position and 0.5 from the
  // centre. There is no jump power argument, so a drop's sideways push does not depend on the
  // player's stats.
  const Case cases[] = {
      {kRed, 2.0f, 7, -1},     {kRed, 2.0f, 8, -1},    {kRed, 2.0f, 6, 0},    {kRed, -2.0f, 6, 1},
      {kRed, -2.0f, 7, 1},     {kRed, -2.0f, 8, 0},    {kRed, 0.0f, 8, -0.5f}, {kRed, 0.0f, 6, 0.5f},
      {kRed, 0.0f, 7, 0},      {kBlue, 2.0f, 6, -1},   {kBlue, 2.0f, 7, -1},  {kBlue, 2.0f, 8, 0},
      {kBlue, -2.0f, 7, 1},    {kBlue, -2.0f, 8, 1},   {kBlue, -2.0f, 6, 0},  {kBlue, 0.0f, 8, 0.5f},
      {kBlue, 0.0f, 6, -0.5f}, {kBlue, 0.0f, 7, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CrossCourtDrop(c.index, c.ownZ, 3.0f, c.mirror), c.expected) << c.mirror << " " << c.ownZ;
    // Height doubles the push for drops, unlike the 1.75 for smashes: 0.5 becomes 1 from y = 3.6.
    EXPECT_FLOAT_EQ(CrossCourtDrop(c.index, c.ownZ, 3.6f, c.mirror), 2 * c.expected);
  }
}

TEST(StrokeFactors, PowerAndLagByState) {
  // One factor per stroke state, used as an index from 0 to 2. The slots have different tables, so
  // the lookup must read the one passed in and not a shared default.
  const LagFactors red{1.0f, 1.325f, 1.75f};
  const LagFactors blue{1.0f, 1.25f, 1.5f};
  const float power[] = {1.0f, 0.975f, 0.95f};
  for (int s = 0; s < 3; ++s) {
    EXPECT_FLOAT_EQ(PowerDueToState(s), power[s]);
    EXPECT_FLOAT_EQ(LagDueToState(s, red), red[static_cast<size_t>(s)]);
    EXPECT_FLOAT_EQ(LagDueToState(s, blue), blue[static_cast<size_t>(s)]);
  }
}

TEST(RacquetSound, FirstMatchingRow) {
  struct Case {
    ShotKind shot;
    int state;
    float y;
    HitClip clip;
    float volume, pitch;
  };
  // The order of the rules matters. An overhead drop at 3.6 fits both the high-overhead rule and
  // the soft-drop rule, and the first wins with the smash clip at 0.9 and 1.2. At exactly 3.5 it
  // gets the soft sound. The last two rows fit none of the special rules and end on the lift clip
  // at default volume and pitch.
  const Case cases[] = {
      {ShotKind::Drive, kOverhead, 3.6f, HitClip::Smash, 1.0f, 0.9f},
      {ShotKind::Drop, kOverhead, 3.6f, HitClip::Smash, 0.9f, 1.2f},
      {ShotKind::Drop, kOverhead, 3.5f, HitClip::Lift, 0.9f, 1.25f},
      {ShotKind::Drop, kDriveZone, 1.0f, HitClip::Lift, 0.9f, 1.25f},
      {ShotKind::ShortServe, kOverhead, 1.5f, HitClip::Lift, 0.9f, 1.25f},
      {ShotKind::Drive, kOverhead, 3.0f, HitClip::Smash, 0.75f, 1.0f},
      {ShotKind::Clear, kDriveZone, 1.0f, HitClip::Smash, 0.75f, 1.0f},
      {ShotKind::Clear, kLiftZone, 0.5f, HitClip::Smash, 0.75f, 1.0f},
      {ShotKind::LongServe, kLiftZone, 1.5f, HitClip::Smash, 0.75f, 1.0f},
      {ShotKind::Drop, kLiftZone, 0.5f, HitClip::Lift, 0.75f, 1.0f},
      {ShotKind::Drive, kLiftZone, 0.5f, HitClip::Lift, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    const HitSound s = RacquetSoundFor(c.shot, c.state, c.y);
    EXPECT_EQ(s.clip, c.clip) << ShotName(c.shot) << " " << c.state;
    EXPECT_FLOAT_EQ(s.volume, c.volume) << ShotName(c.shot) << " " << c.state;
    EXPECT_FLOAT_EQ(s.pitch, c.pitch) << ShotName(c.shot) << " " << c.state;
  }
}

namespace {
// Where a drag-free projectile from `from` with velocity v is when it has covered the
// horizontal distance to `to` (continuous time).
glm::vec3 PositionAbove(const glm::vec3& from, const glm::vec3& v, const glm::vec3& to, float g) {
  // Time comes from horizontal distance over horizontal speed, so v must not be vertical. Distance
  // ignores direction: a launch with the wrong heading still gets a time, but ends at the wrong x
  // and z, where the caller's checks catch it.
  const float d = std::hypot(to.x - from.x, to.z - from.z);
  const float t = d / std::hypot(v.x, v.z);
  return from + v * t + glm::vec3(0, -0.5f * g * t * t, 0);
}
}  // namespace

TEST(Launch, PassesThroughTheAimPointAtTheShotsAngle) {
  struct Case {
    glm::vec3 shuttle, target;
    float angle, g;
  };
  // The rows vary half, sideways direction, gravity and height difference. In the last one the aim
  // point is 0.7 above the shuttle over 5 units; the 60 degree line reaches 8.66 there, so an arc
  // exists.
  const Case cases[] = {
      {{-7.0f, 2.5f, -1.0f}, {7.5f, 0.0f, 2.5f}, 40.0f, 9.81f},
      {{-1.0f, 1.0f, 0.0f}, {1.8f, 0.0f, 0.0f}, 15.0f, 9.81f},
      {{-5.0f, 3.8f, 2.0f}, {5.5f, 0.0f, -2.5f}, 12.0f, 20.0f},
      {{6.0f, 1.0f, 0.0f}, {-7.0f, 0.0f, 1.0f}, 55.0f, 9.81f},
      {{-2.0f, 0.3f, 0.0f}, {3.0f, 1.0f, 0.0f}, 60.0f, 9.81f},  // aim point above the shuttle
  };
  for (const Case& c : cases) {
    const glm::vec3 aim = c.target - c.shuttle;
    const LaunchSolution s = SolveLaunch(aim, c.angle, c.g, c.shuttle.x < 0 ? kRed : kBlue);
    ASSERT_FALSE(s.fallback);
    EXPECT_NEAR(glm::length(s.direction), 1.0f, 1e-5f);
    // The direction has unit length, so its y is the sine of the launch angle; the constant
    // converts degrees to radians.
    EXPECT_NEAR(std::asin(s.direction.y) / 0.017453292f, c.angle, 1e-3f);
    const glm::vec3 at = PositionAbove(c.shuttle, s.direction * s.speed, c.target, c.g);
    EXPECT_NEAR(at.x, c.target.x, 1e-3f);
    EXPECT_NEAR(at.y, c.target.y, 1e-3f);
    EXPECT_NEAR(at.z, c.target.z, 1e-3f);
  }
}

TEST(Launch, UnreachableAimPointStillGivesAFiniteShotTowardIt) {
  struct Case {
    const char* what;
    glm::vec3 aim;
    float angle;
  };
  // An arc exists only if the aim point lies below the launch line. In the first row the line
  // reaches 2.06 * tan(30) = 1.19 but the point is at 3; in the second the point is on the line,
  // which would take infinite speed. The vertical offsets have no horizontal distance to solve
  // for, and at 90 degrees the tangent blows up.
  const Case cases[] = {
      {"aim point above the launch line", {2.0f, 3.0f, 0.5f}, 30.0f},
      {"aim point on the launch line", {1.0f, 1.0f, 0.0f}, 45.0f},
      {"straight below", {0.0f, -2.0f, 0.0f}, 30.0f},
      {"no offset at all", {0.0f, 0.0f, 0.0f}, 30.0f},
      {"angle of 0 from bad data", {5.0f, -1.0f, 0.0f}, 0.0f},
      {"angle of 90 from bad data", {5.0f, 1.0f, 0.0f}, 90.0f},
  };
  for (const Case& c : cases) {
    const LaunchSolution s = SolveLaunch(c.aim, c.angle, 9.81f, kRed);
    EXPECT_TRUE(std::isfinite(s.speed)) << c.what;
    EXPECT_GT(s.speed, 0.0f) << c.what;
    EXPECT_TRUE(std::isfinite(s.direction.x) && std::isfinite(s.direction.y) && std::isfinite(s.direction.z)) << c.what;
    // An upward launch is required even for an angle of 0, so the data's angle cannot be used
    // unchanged there.
    EXPECT_GT(s.direction.y, 0.0f) << c.what;
    // A dot product in the court plane: positive means less than 90 degrees away from the aim
    // point.
    const float horizontal = c.aim.x * s.direction.x + c.aim.z * s.direction.z;
    if (std::hypot(c.aim.x, c.aim.z) > 0.0f) EXPECT_GT(horizontal, 0.0f) << c.what << ": heads toward the aim point";
    else EXPECT_GT(s.direction.x, 0.0f) << c.what << ": heads toward the far half";
  }
  EXPECT_TRUE(SolveLaunch({2.0f, 3.0f, 0.5f}, 30.0f, 9.81f, kRed).fallback);
  // With no horizontal offset there is no heading to follow, so the mirror decides: -x for Blue.
  const LaunchSolution blue = SolveLaunch({0.0f, -1.0f, 0.0f}, 30.0f, 9.81f, kBlue);
  EXPECT_LT(blue.direction.x, 0.0f);
}

TEST(ResolveHit, CombinesLaunchPowerAndExtraVelocity) {
  // Gravity and court half are left unset here; the expected values below assume 9.81 and Red.
  HitInput in;
  in.shot = ShotKind::Drive;
  in.angles = {8.0f, 8.0f};
  in.strokeState = kOverhead;
  in.targetX = 3;
  in.target = {4.5f, 0.0f, 2.5f};
  in.shuttle = {-4.0f, 3.0f, 0.5f};
  in.player = {-4.3f, 0.0f, 0.2f};
  in.newInacc = 0.2f;
  in.newJump = 1.1f;
  const HitOutcome out = ResolveHit(in);
  // At x = -4 the spread is 1.5 and both offsets are 0.3, so the error is 0.09 along the court and
  // 0.18 across it, moving the aim point to x = 4.59 and z = 2.68.
  const glm::vec3 error = AimError(in.shot, in.shuttle, in.player, in.newInacc, kRed);
  EXPECT_FLOAT_EQ(out.aimPoint.x, in.target.x + error.x);
  EXPECT_FLOAT_EQ(out.aimPoint.z, in.target.z + error.z);
  const LaunchSolution s = SolveLaunch(in.target - in.shuttle + error, 8.0f, 9.81f, kRed);
  // Contact at 3.0 is an ordinary smash toward marker 3, giving (6.05, -3.575, 1.1) for a jump
  // power of 1.1. The player's z, not the shuttle's, selects the cross-court row.
  const glm::vec3 extra = ExtraVelocity(in.shot, in.strokeState, 3, in.shuttle, in.player.z, 1.1f, kRed);
  // No power factor appears because the overhead state's factor is 1.
  const glm::vec3 want = s.direction * s.speed + extra;
  EXPECT_NEAR(out.velocity.x, want.x, 1e-4f);
  EXPECT_NEAR(out.velocity.y, want.y, 1e-4f);
  EXPECT_NEAR(out.velocity.z, want.z, 1e-4f);

  in.strokeState = kLiftZone;
  in.shot = ShotKind::Clear;
  in.angles = {45.0f, 45.0f};
  const HitOutcome lift = ResolveHit(in);
  // A clear gets no extra velocity, so its length isolates the lift zone's factor of 0.95. The
  // reported speed is the launch speed before that factor.
  EXPECT_NEAR(glm::length(lift.velocity), lift.speed * 0.95f, 1e-3f);
}
