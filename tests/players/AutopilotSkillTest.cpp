// The autopilot's skill: how late it starts after the opponent's hit, that its aim reaches the
// player in either camera view, and that a weaker autopilot wins fewer rallies. Whole headless
// singles matches through the same runner as the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "launch/HeadlessMatch.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "players/Autopilot.h"
#include "players/CourtPlayerCore.h"
#include "scenes/LocalMatchScene.h"
#include "setup/Register.h"

using namespace rp;

namespace {

MatchOptions ShortMatch(float skill, std::uint64_t seed) {
  MatchOptions o;
  o.difficulty = 2;
  o.points = 7;
  o.games = 1;
  o.seed = seed;
  o.autopilotSkill = skill;
  return o;
}

}  // namespace

TEST(AutopilotSkill, OnlyZeroToOneIsASkill) {
  const struct {
    float skill;
    bool valid;
  } cases[] = {{0.0f, true}, {0.5f, true}, {1.0f, true}, {-0.01f, false}, {1.01f, false},
               {std::numeric_limits<float>::quiet_NaN(), false}, {std::numeric_limits<float>::infinity(), false}};
  for (const auto& c : cases) EXPECT_EQ(Autopilot::ValidSkill(c.skill), c.valid) << c.skill;
}

// After each computer shot the autopilot keeps the stick still for its reaction time:
// 0.15 s at skill 1, 0.25 s at the typical 0.5, 0.35 s at 0. The shortest wait seen over a
// match is that time (to a frame): it is never shorter, and shots that need a run show it.
TEST(AutopilotSkill, ItStartsToRunAfterItsReactionTime) {
  for (const float skill : {1.0f, Autopilot::kTypicalSkill, 0.0f}) {
    SCOPED_TRACE(skill);
    ResetRegisterForTests();
    const double reaction = Autopilot::kBestReaction + Autopilot::kReactionSpread * (1.0f - skill);
    double computerHitAt = -1.0, shortest = 1e9;
    MatchObserver observer;
    observer.onSceneBuilt = [&](Scene&, const LocalMatch& match) {
      ASSERT_EQ(match.autopilots.size(), 1u);
      Autopilot& pilot = *match.autopilots.front();
      EXPECT_EQ(pilot.skill, skill) << "the runner hands the skill over";
      const auto forward = pilot.output.setAxis;
      pilot.output.setAxis = [&, forward](int player, std::string_view action, float value) {
        if (value != 0.0f && computerHitAt >= 0.0) {
          shortest = std::min(shortest, Time::time - computerHitAt);
          computerHitAt = -1.0;
        }
        forward(player, action, value);
      };
    };
    observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
      computerHitAt = hitter.profile().slot == 2 ? Time::time : -1.0;
    };
    const MatchSummary s = PlayHeadlessMatch(ShortMatch(skill, 3), observer);
    ASSERT_TRUE(s.finished);
    EXPECT_GE(shortest, reaction - 1e-3);
    EXPECT_LE(shortest, reaction + 2.5 / 60.0);
  }
}

// The side view reads the sideways stick from the other axis: the autopilot's aim must follow,
// so either view plays the very same match, with shots to both sides of the court.
TEST(AutopilotSkill, EitherCameraViewPlaysTheSameMatch) {
  std::string texts[2];
  for (const bool side : {false, true}) {
    ResetRegisterForTests();
    SinglePlayerCameraStatics::altCamera = side;
    int wide = 0;
    MatchObserver observer;
    observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
      if (hitter.profile().slot == 1 && hitter.targetX <= 8 && hitter.targetX % 3 != 1) ++wide;
    };
    std::ostringstream out;
    MatchOptions o = ShortMatch(Autopilot::kTypicalSkill, 8);
    o.out = &out;
    ASSERT_EQ(RunHeadlessMatch(o, nullptr, observer), 0);
    EXPECT_GT(wide, 5) << "aimed at the corners, not only down the middle; side view " << side;
    texts[side ? 1 : 0] = out.str();
  }
  EXPECT_EQ(texts[0], texts[1]);
  ResetRegisterForTests();
}

// Over a few short matches the autopilot at skill 0 takes a smaller share of the rallies
// against the same computer than at skill 1, and a skill outside 0..1 plays as the typical one.
TEST(AutopilotSkill, AWeakerAutopilotWinsFewerRallies) {
  auto share = [](float skill) {
    int rallies = 0, red = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      ResetRegisterForTests();
      const MatchSummary s = PlayHeadlessMatch(ShortMatch(skill, seed));
      rallies += s.rallies;
      red += s.redRallies;
    }
    return static_cast<double>(red) / rallies;
  };
  EXPECT_LT(share(0.0f) + 0.1, share(1.0f));
  std::string typical, invalid;
  for (const float skill : {Autopilot::kTypicalSkill, 7.0f}) {
    ResetRegisterForTests();
    std::ostringstream out;
    MatchOptions o = ShortMatch(skill, 2);
    o.out = &out;
    RunHeadlessMatch(o);
    (skill == 7.0f ? invalid : typical) = out.str();
  }
  EXPECT_EQ(invalid, typical);
}
