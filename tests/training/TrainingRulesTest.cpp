// The drills' texts and the coach's choices, as plain rules.
#include <gtest/gtest.h>

#include <deque>

#include "training/CoachShotChoice.h"
#include "training/TrainingTexts.h"

using namespace rp;

namespace {

// Hands out the scripted draws in order, checking each one's range.
struct ScriptedDraws {
  std::deque<int> values;
  int calls = 0;
  IntDraw Draw() {
    // The returned function keeps a pointer to this object, so the ScriptedDraws must outlive it.
    return [this](int lo, int hi) {
      ++calls;
      EXPECT_FALSE(values.empty()) << "more draws than scripted";
      // An empty script has already failed the test above; returning lo avoids reading the front
      // of an empty deque and still passes the range checks.
      const int v = values.empty() ? lo : values.front();
      if (!values.empty()) values.pop_front();
      EXPECT_GE(v, lo);
      EXPECT_LT(v, hi);
      return v;
    };
  }
};

}  // namespace

TEST(TrainingTexts, ClockShowsStepsLeftOverSixtyRoundedHalfToEven) {
  struct Case {
    float steps;
    const char* shown;
  };
  const Case cases[] = {
      {1800.0f, "30"}, {1799.0f, "30"}, {1770.0f, "30"},  // 29.5 rounds to the even 30
      {1769.0f, "29"}, {150.0f, "2"},   {90.0f, "2"},     // 2.5 down to 2, 1.5 up to 2
      {30.0f, "0"},    {31.0f, "1"},    {1.0f, "0"},     {0.0f, "0"},
  };
  // Just above a half rounds up: 31 steps are 0.517 and show 1, while 30 steps are exactly 0.5 and
  // go to the even 0.
  for (const Case& c : cases) EXPECT_EQ(ClockText(c.steps), c.shown) << c.steps;
}

TEST(TrainingTexts, FootworkResultAndLandingMessages) {
  EXPECT_EQ(FootworkResult(0), "Nice job! 0 points!");
  EXPECT_EQ(FootworkResult(70), "Nice job! 70 points!");
  EXPECT_EQ(LandingMessage(DrillLanding::CoachHalf), "Nice shot!");
  EXPECT_EQ(LandingMessage(DrillLanding::PlayerHalf), "Get to the shuttle!");
  EXPECT_EQ(LandingMessage(DrillLanding::OutsideCourt), "Position yourself better!");
  // States that are not a landing must give an empty result, so no message is shown for them.
  for (DrillLanding quiet : {DrillLanding::ReadyToFeed, DrillLanding::FeedUnderWay, DrillLanding::Resetting})
    EXPECT_FALSE(LandingMessage(quiet)) << static_cast<int>(quiet);
}

// A draw of 0 stands for Clear, 1 for Drive and 2 for Drop. With only drops enabled, 0, 1 and 0
// are refused and 2 is taken.
TEST(CoachShotChoice, DrawsAgainUntilAnEnabledTypeComesUp) {
  struct Case {
    EnabledFeeds enabled;
    std::deque<int> draws;
    ShotKind chosen;
  };
  const Case cases[] = {
      {{true, true, true}, {1}, ShotKind::Drive},
      {{false, false, true}, {0, 1, 0, 2}, ShotKind::Drop},   // only drops: redraws until 2
      {{true, false, false}, {2, 1, 0}, ShotKind::Clear},
      {{false, true, true}, {0, 0, 1}, ShotKind::Drive},
  };
  for (const Case& c : cases) {
    ScriptedDraws draws{c.draws};
    EXPECT_EQ(CoachShotChoice(c.enabled, draws.Draw()), c.chosen);
    // Together with the check for running out inside Draw, this pins the number of draws exactly:
    // stopping early leaves values behind.
    EXPECT_TRUE(draws.values.empty()) << "every scripted draw is used";
  }
}

TEST(CoachShotChoice, NothingEnabledFeedsClearsWithoutDrawing) {
  ScriptedDraws draws;
  EXPECT_EQ(CoachShotChoice({false, false, false}, draws.Draw()), ShotKind::Clear);
  // With nothing enabled no draw could ever be accepted, so the choice has to be made before the
  // first one.
  EXPECT_EQ(draws.calls, 0);
}

TEST(CoachShotChoice, ReachNeedsTheZoneAndTheCourtsMiddle) {
  struct Case {
    glm::vec3 shuttle;
    int strokePossible;
    bool reach;
  };
  // Both limits are strict, and each pair of rows changes one input: the stroke flag, then z
  // across 3.5 in size, then x from 8.94 to 8.95.
  const Case cases[] = {
      {{5.0f, 3.8f, 0.0f}, 1, true},   {{5.0f, 3.8f, 0.0f}, 0, false},  // outside every zone
      {{5.0f, 3.8f, 3.49f}, 1, true},  {{5.0f, 3.8f, -3.5f}, 1, false}, // |z| must stay under 3.5
      {{8.94f, 3.8f, 0.0f}, 1, true},  {{8.95f, 3.8f, 0.0f}, 1, false}, // short of the back line
  };
  const ComputerRules coach = BuiltInRules("Coach").computer;
  for (const Case& c : cases)
    EXPECT_EQ(CoachCanReach(c.shuttle, c.strokePossible, coach), c.reach) << c.shuttle.x << " " << c.shuttle.z;
}
