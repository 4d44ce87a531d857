#include "players/SinglesMatchFixture.h"

#include <algorithm>
#include <set>

#include "launch/HeadlessMatch.h"
#include "players/BotRules.h"
#include "players/ComputerController.h"

using namespace rp;
using namespace rp::testing;

namespace {

// The computer on slot 2 at (5, 0, 0) in a live rally; the shuttle is parked (inactive) far
// from it unless a test moves it.
class ComputerControl : public SinglesMatchTest {
 protected:
  void StartComputer(int level) {
    Start(level);
    Teleport(*match.slot1, {-5.0f, 0.05f, 0.0f});
    Teleport(*match.slot2, {5.0f, 0.05f, 0.0f});
    match.shuttle->SetActive(false);
    match.shuttle->transform.SetPosition({-5.0f, 1.0f, 0.0f});
    PointsStatics::gameStart = true;
    match.points->lastHitter = "Player2";
    engine.RunFrames(2);
  }
  // Seconds from the human's hit to the computer's swing being armed.
  double ReactionDelay() {
    // Long enough for every delay instance of the previous shot to end, and grounded frames
    // to clear the flag.
    match.points->lastHitter = "Player2";
    engine.RunFrames(30);
    match.points->lastHitter = "Player1";
    engine.RunFrame();  // the first far frame starts the delay
    const double from = Time::time;
    engine.RunUntil([this] { return Computer().delayStarted(); }, 60);
    return Time::time - from;
  }
  glm::vec3 Bot() const { return match.slot2->transform().position(); }
  ComputerController& Computer() {
    auto* computer = dynamic_cast<ComputerController*>(&match.slot2->controller());
    EXPECT_NE(computer, nullptr) << "slot 2 is not played by the computer";
    return *computer;
  }
};

}  // namespace

TEST_F(ComputerControl, ReactionDelayIsExactlyFourTenthsAtStrengthZero) {
  StartComputer(0);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(ReactionDelay(), 0.4, 1.0 / 60.0 + 1e-6);
}

TEST_F(ComputerControl, ReactionDelayAtTheSecretStrengthSpansZeroToFourTenths) {
  StartComputer(6);
  // Each far frame starts another delay with its own draw and the first to finish counts, so
  // the strongest computer usually reacts well inside the 0.4 s bound.
  double shortest = 1.0, longest = 0.0, sum = 0.0;
  const int trials = 40;
  for (int i = 0; i < trials; ++i) {
    const double d = ReactionDelay();
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 0.4 + 1.0 / 60.0 + 1e-6);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    sum += d;
  }
  EXPECT_LT(shortest, 0.1);
  EXPECT_GT(longest, shortest);
  EXPECT_LT(sum / trials, 0.3);
}

TEST_F(ComputerControl, RunsToTheScaledAimPointAfterTheDelay) {
  struct Case {
    float aimX, aimZ, x, z;
  };
  const Case cases[] = {{3.0f, 0.0f, 2.55f, 0.0f}, {3.1f, 1.0f, 2.48f, 0.9f}, {7.0f, -2.0f, 5.6f, -1.8f}};
  StartComputer(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aimX);
    PlayerMovementStatics::xTargetHitTo = c.aimX;
    PlayerMovementStatics::zTargetHitTo = c.aimZ;
    const glm::vec3 from = Bot();
    match.points->lastHitter = "Player1";
    engine.RunFrames(15);
    EXPECT_NEAR(Bot().x, from.x, 1e-3f) << "waits in place during the reaction delay";
    EXPECT_NEAR(Bot().z, from.z, 1e-3f) << "waits in place during the reaction delay";
    engine.RunFrames(300);
    EXPECT_NEAR(Bot().x, c.x, 0.03f);
    EXPECT_NEAR(Bot().z, c.z, 0.03f);
    match.points->lastHitter = "Player2";
    engine.RunFrames(30);  // on the ground again, its own hit clears the delay
    Teleport(*match.slot2, {5.0f, 0.05f, 0.0f});
    engine.RunFrames(10);
  }
}

TEST_F(ComputerControl, RecoversHomeWithTheOffsetOfItsLastTarget) {
  struct Case {
    int targetX;
    glm::vec3 offset;
  };
  const Case cases[] = {{0, {0.35f, 0, -0.35f}}, {2, {0.35f, 0, 0.35f}}, {4, {-0.35f, 0, 0}}, {8, {-0.35f, 0, 0.35f}},
                        {10, {0, 0, 0}}};
  StartComputer(3);
  const glm::vec3 base = match.slot2->basePosition->position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetX);
    Teleport(*match.slot2, {3.0f, 0.05f, 2.0f});
    match.slot2->targetX = c.targetX;
    engine.RunFrames(300);
    EXPECT_NEAR(Bot().x, base.x + c.offset.x, 0.03f);
    EXPECT_NEAR(Bot().z, base.z + c.offset.z, 0.03f);
  }
}

TEST_F(ComputerControl, ServesTwoSecondsAfterItsServeStateBegins) {
  for (int level : {0, 6}) {
    SCOPED_TRACE(level);
    StartComputer(level);
    PointsStatics::gameStart = false;
    PointsStatics::server = 1;
    engine.RunFrames(150);  // any wait from the start is over and used up
    Computer().botCanServe = false;
    PointsStatics::server = 2;
    engine.RunFrame();
    const double from = Time::time;
    EXPECT_EQ(match.slot2->lastAnimation, "Serve Ready");
    ASSERT_TRUE(engine.RunUntil([this] { return match.points->lastHitter == "Player1" ? false : !hits.empty(); }, 200));
    EXPECT_NEAR(Time::time - from, 2.0, 2.0 / 60.0 + 1e-6);
    EXPECT_EQ(hits.back().slot, 2);
    EXPECT_TRUE(hits.back().shot == ShotKind::ShortServe || hits.back().shot == ShotKind::LongServe);
    // The serve's swing lock: (0.5 − botSwingSpeed) × 1.0 from the overhead state.
    const double servedAt = Time::time;
    ASSERT_TRUE(engine.RunUntil([this] { return match.slot2->AllowMovement(); }, 60));
    EXPECT_NEAR(Time::time - servedAt, 0.5 - 0.05 * level, 1.0 / 60.0 + 1e-6);
    hits.clear();
  }
}

TEST_F(ComputerControl, NeverJumpsAtStrengthZero) {
  for (int level : {0, 4}) {
    SCOPED_TRACE(level);
    StartComputer(level);
    match.points->lastHitter = "Player1";
    // The shuttle hangs 4 above the computer: inside every jump box but the easiest's.
    match.shuttle->transform.SetPosition(Bot() + glm::vec3(0.0f, 4.0f, 0.0f));
    float highest = Bot().y;
    for (int i = 0; i < 30; ++i) {
      engine.RunFrame();
      highest = std::max(highest, Bot().y);
    }
    EXPECT_EQ(Computer().botJumpChanceRolled, level > 0);
    if (level == 0) {
      EXPECT_LT(highest, 0.1f);
    }
  }
}

TEST(ComputerInAMatch, PlaysOnlyCornersForClearsAndDrivesAndEveryDropTarget) {
  ResetRegisterForTests();
  std::vector<std::pair<ShotKind, int>> shots;
  MatchObserver observer;
  observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
    if (hitter.profile().slot == 2) shots.push_back({hitter.currentShot, hitter.targetX});
  };
  MatchOptions options;
  options.difficulty = 3;
  options.points = 21;
  options.seed = 3;
  options.maxSimulatedSeconds = 240.0;  // four minutes of play, pauses between rallies included, are plenty of shots
  const MatchSummary summary = PlayHeadlessMatch(options, observer);
  EXPECT_GE(summary.rallies, 2);
  ASSERT_GT(shots.size(), 40u);
  std::set<int> drops;
  for (auto [shot, target] : shots) {
    EXPECT_NE(target, 1);
    EXPECT_NE(target, 4);
    if (shot == ShotKind::Clear) {
      EXPECT_TRUE(target == 0 || target == 2) << target;
    } else if (shot == ShotKind::Drive) {
      EXPECT_TRUE(target == 3 || target == 5) << target;
    } else if (shot == ShotKind::Drop) {
      drops.insert(target);
    }
  }
  for (int t : drops) EXPECT_TRUE(t >= 6 && t <= 8) << t;
  EXPECT_FALSE(BotMovementStatics::amIABot) << "the run leaves the register as a match end does";
}
