/*
 * Feeds trigger and collider tags to the court's judgement functions, then reads the results from
 * two places: the static stroke and landing fields of the register, and a glow struct the test
 * passes in. Entering a racquet zone gives one slot its stroke and glow, while a landing or a
 * volume exit takes them away again. The statics outlive a test, so they are reset before each
 * one, and again inside loops whose cases must start clean. Visibility of the glow is checked
 * separately, from the flags plus the shuttle's x.
 */
#include <gtest/gtest.h>

#include "court/CourtTags.h"
#include "court/ShuttleJudgement.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// The stroke pair of every class that can fill each slot, read back in one place.
struct SlotStroke {
  int state;
  int possible;
  // EXPECT_EQ needs this; the defaulted form compares both fields, so a right state with a wrong
  // possible still fails.
  bool operator==(const SlotStroke&) const = default;
};

// Returns copies taken at the moment of the call, so call it after the action under test. Slots 1
// and 2 are mirrored in four classes each, slots 3 and 4 in one. Slot 4 is reached through
// default, as would be a number out of range.
std::vector<SlotStroke> ClassesOfSlot(int slot) {
  switch (slot) {
    case 1:
      return {{PlayerMovementStatics::strokeState, PlayerMovementStatics::strokePossible},
              {PlayerMovementTrainStatics::strokeState, PlayerMovementTrainStatics::strokePossible},
              {BackgroundBot1Statics::strokeState, BackgroundBot1Statics::strokePossible},
              {DubP1MoveStatics::strokeState, DubP1MoveStatics::strokePossible}};
    case 2:
      return {{BotMovementStatics::strokeState, BotMovementStatics::strokePossible},
              {CoachStatics::strokeState, CoachStatics::strokePossible},
              {BackgroundBot2Statics::strokeState, BackgroundBot2Statics::strokePossible},
              {DubP2MoveStatics::strokeState, DubP2MoveStatics::strokePossible}};
    case 3:
      return {{DubP3MoveStatics::strokeState, DubP3MoveStatics::strokePossible}};
    default:
      return {{DubP4MoveStatics::strokeState, DubP4MoveStatics::strokePossible}};
  }
}

// Slots count from 1 and the array from 0, so slot 3 reads index 2, the yellow flag. A slot
// outside 1 to 4 would read past the array.
bool GlowOf(const ShuttleGlowFlags& glow, int slot) {
  const bool flags[] = {glow.redBGlow, glow.blueBGlow, glow.yellowBGlow, glow.greenBGlow};
  return flags[slot - 1];
}

class ShuttleJudgement : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, which renews glow; the statics need this
  // explicit reset.
  void SetUp() override { ResetRegisterForTests(); }
  ShuttleGlowFlags glow;
};

TEST_F(ShuttleJudgement, EveryRacquetZoneWritesOnlyItsSlot) {
  struct Case {
    const char* tag;
    int slot;
    int state;
  };
  const Case cases[] = {{"p1_Overhead", 1, 0}, {"p1_Drive", 1, 1}, {"p1_Lift", 1, 2}, {"p2_Overhead", 2, 0},
                        {"p2_Drive", 2, 1},    {"p2_Lift", 2, 2},  {"p3_Overhead", 3, 0}, {"p3_Drive", 3, 1},
                        {"p3_Lift", 3, 2},     {"p4_Overhead", 4, 0}, {"p4_Drive", 4, 1}, {"p4_Lift", 4, 2}};
  // Ties the table to the real zone list: adding a zone without a case here stops the test.
  ASSERT_EQ(RacquetZones().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // Resets the statics only. The glow carries over from the case before, so the checks below
    // also rely on each entry switching the other slots' glows off.
    ResetRegisterForTests();
    // Another slot held the shuttle just before.
    const int previous = c.slot == 1 ? 2 : 1;
    ASSERT_TRUE(EnterTriggerVolume(previous == 1 ? "p1_Lift" : "p2_Lift", glow));
    ASSERT_TRUE(EnterTriggerVolume(c.tag, glow));
    for (int slot = 1; slot <= 4; ++slot) {
      // For p3_Drive, slot 3 must read {1, 1} and slots 1, 2 and 4 {0, 0}.
      const SlotStroke expected = slot == c.slot ? SlotStroke{c.state, 1} : SlotStroke{0, 0};
      for (const SlotStroke& s : ClassesOfSlot(slot)) EXPECT_EQ(s, expected) << "slot " << slot;
      EXPECT_EQ(GlowOf(glow, slot), slot == c.slot) << "glow of slot " << slot;
    }
  }
}

TEST_F(ShuttleJudgement, OtherTriggerTagsChangeNothing) {
  // A stroke with a nonzero state is set first, so that an unknown tag that cleared the fields
  // would show up as well as one that wrote them.
  EnterTriggerVolume("p1_Drive", glow);
  for (const char* tag : {"MovePoint", "p1_overhead", "p5_Drive", "", "In"}) EXPECT_FALSE(EnterTriggerVolume(tag, glow));
  EXPECT_EQ(PlayerMovementStatics::strokeState, 1);
  EXPECT_EQ(PlayerMovementStatics::strokePossible, 1);
  EXPECT_TRUE(glow.redBGlow);
}

// The shuttle passes from slot 1's overhead zone into its drive zone, then leaves the
// overhead zone: the exit clears the stroke although the drive zone still holds it.
TEST_F(ShuttleJudgement, LeavingOverheadAfterEnteringDriveClears) {
  EnterTriggerVolume("p1_Overhead", glow);
  EnterTriggerVolume("p1_Drive", glow);
  // The later entry wins: the state goes from 0 (overhead) to 1 (drive).
  EXPECT_EQ(PlayerMovementStatics::strokeState, 1);
  EXPECT_EQ(DubP1MoveStatics::strokePossible, 1);
  DisableEverything(glow);  // what the exit of any volume does
  for (const SlotStroke& s : ClassesOfSlot(1)) EXPECT_EQ(s, (SlotStroke{0, 0}));
  EXPECT_FALSE(glow.redBGlow);
}

TEST_F(ShuttleJudgement, LandingsSetTheirFlagOnlyWhileLive) {
  struct Case {
    const char* tag;
    bool in, in2, out;
    DrillLanding trainingLanded;
  };
  const Case cases[] = {{"In", true, false, false, DrillLanding::CoachHalf},
                        {"BotCollision", true, false, false, DrillLanding::CoachHalf},
                        {"In2", false, true, false, DrillLanding::PlayerHalf},
                        {"PlayerCollision", false, true, false, DrillLanding::PlayerHalf},
                        {"Out", false, false, true, DrillLanding::OutsideCourt}};
  for (const Case& c : cases) {
    // With gameStart false the three point flags must stay false, yet the stroke and glow are
    // still cleared and both landed fields still written. For In2, landedIn2 is true when live and
    // false when not.
    for (bool live : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.tag << (live ? " live" : " not live"));
      ResetRegisterForTests();
      TrainingSStatics::landed = DrillLanding::FeedUnderWay;  // no landing writes it
      PointsStatics::gameStart = live;
      // Gives slot 4 a stroke and a glow, so their clearing by the landing can be seen.
      EnterTriggerVolume("p4_Overhead", glow);
      EXPECT_TRUE(TouchSolidCollider(c.tag, glow));
      EXPECT_EQ(PointsStatics::landedIn, live && c.in);
      EXPECT_EQ(PointsStatics::landedIn2, live && c.in2);
      EXPECT_EQ(PointsStatics::landedOut, live && c.out);
      EXPECT_EQ(DubP4MoveStatics::strokePossible, 0);
      EXPECT_FALSE(glow.greenBGlow);
      EXPECT_TRUE(ResetShuttleStatics::landed);
      EXPECT_EQ(TrainingSStatics::landed, c.trainingLanded);
    }
  }
}

TEST_F(ShuttleJudgement, NetAndWallsAreNoLanding) {
  // The rally is live, so a landing flag left false shows that the tag was not matched, rather
  // than that play had stopped.
  PointsStatics::gameStart = true;
  EnterTriggerVolume("p2_Drive", glow);
  // Matching is case-sensitive: "in" is refused although "In" is a landing.
  for (const char* tag : {"Untagged", "Net", "Shuttle", "in"}) EXPECT_FALSE(TouchSolidCollider(tag, glow));
  EXPECT_FALSE(PointsStatics::landedIn || PointsStatics::landedIn2 || PointsStatics::landedOut);
  EXPECT_FALSE(ResetShuttleStatics::landed);
  EXPECT_EQ(BotMovementStatics::strokeState, 1);
  EXPECT_TRUE(glow.blueBGlow);
}

TEST_F(ShuttleJudgement, GlowShowsOnlyOverTheSlotsOwnHalf) {
  struct Case {
    int slot;
    float x;
    bool shows;
  };
  const char* zones[] = {"p1_Lift", "p2_Lift", "p3_Lift", "p4_Lift"};
  // Slots 1 and 3 show at negative x, slots 2 and 4 at positive x. Exactly 0 belongs to neither
  // half, as the cases for slots 1 and 2 pin down.
  for (const Case& c : {Case{1, 0.0f, false}, Case{1, -0.01f, true}, Case{1, 3.0f, false}, Case{2, 0.0f, false},
                        Case{2, 0.01f, true}, Case{2, -4.0f, false}, Case{3, -6.0f, true}, Case{3, 0.5f, false},
                        Case{4, 8.0f, true}, Case{4, -0.2f, false}}) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " at x " << c.x);
    EnterTriggerVolume(zones[c.slot - 1], glow);
    const GlowVisibility v = VisibleGlows(glow, c.x);
    const bool shown[] = {v.red, v.blue, v.yellow, v.green};
    // Also checks the other three glows stay hidden, including the one lit by the previous case.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(shown[slot - 1], slot == c.slot && c.shows) << slot;
  }
}

TEST_F(ShuttleJudgement, OneLookupPerTableFirstMatchWins) {
  // The lookups return null for an unknown tag, so ASSERT ends the test before the next line would
  // dereference it.
  ASSERT_NE(FindLandingZone("BotCollision"), nullptr);
  EXPECT_EQ(FindLandingZone("BotCollision")->flag, LandingFlag::LandedIn);
  EXPECT_EQ(FindLandingZone("nothing"), nullptr);
  ASSERT_NE(FindRacquetZone("p3_Drive"), nullptr);
  EXPECT_EQ(FindRacquetZone("p3_Drive")->slot, 3);
  EXPECT_EQ(FindRacquetZone("p3_Drive")->strokeState, 1);
}

}  // namespace
