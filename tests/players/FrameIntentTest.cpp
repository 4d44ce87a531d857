// A controller only says what it wants in a frame (FrameIntent) and in a physics step
// (StrokeIntent); the core alone carries it out: the placement, the pose, the stick, the swing
// windows, the run, the jump, the movement, and the serves and shots.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "players/CourtPlayerController.h"
#include "players/SinglesMatchFixture.h"

using namespace rp;

namespace {

// Hands the core whatever the test put in `next`, every frame.
class ScriptedIntent : public CourtPlayerController {
 public:
  explicit ScriptedIntent(FrameIntent* next) : next_(next) {}
  FrameIntent Frame(CourtPlayerCore&) override { return *next_; }
  int ChooseTarget(CourtPlayerCore&, ShotKind) override { return 0; }

 private:
  FrameIntent* next_;
};

// Stands still each frame and hands the core the strokes the test put in `serve` and `swing`
// once, in the next physics step; writes down where the shuttle was when the swing was asked.
class ScriptedStrokes : public CourtPlayerController {
 public:
  FrameIntent Frame(CourtPlayerCore&) override { return FrameIntent::Still(); }
  StrokeIntent ServeStep(CourtPlayerCore&) override { return std::exchange(serve, {}); }
  StrokeIntent SwingStep(CourtPlayerCore& p) override {
    if (!swing.empty() || !serveAsked.has_value()) serveAsked = p.shuttle->position();
    return std::exchange(swing, {});
  }
  int ChooseTarget(CourtPlayerCore&, ShotKind) override { return 6; }

  StrokeIntent serve, swing;
  std::optional<glm::vec3> serveAsked;  // the shuttle when the first swing was asked
};

class FrameIntentTest : public rp::testing::SinglesMatchTest {
 protected:
  // Two people; slot 2 then takes its intents from `next`, in a live rally far from it.
  CourtPlayerCore& Scripted() {
    Start(-1);
    CourtPlayerCore& p = *match.slot2;
    p.SetController(std::make_unique<ScriptedIntent>(&next));
    LiveShuttle({-6.0f, 6.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, "Player2");
    Teleport(p, {5.0f, 0.0f, 0.0f});
    next = FrameIntent{};  // stands: gravity puts it on the floor
    engine.RunFrames(20);
    return p;
  }
  FrameIntent next;
};

TEST_F(FrameIntentTest, AStillIntentLeavesTheBodyWhereItIsPut) {
  CourtPlayerCore& p = Scripted();
  next = FrameIntent::Still();
  next.placeAt = glm::vec3(4.0f, 1.5f, 1.0f);
  next.animation = "Serve Ready";
  engine.RunFrame();
  EXPECT_EQ(p.BodyPosition(), glm::vec3(4.0f, 1.5f, 1.0f));
  EXPECT_EQ(p.lastAnimation, "Serve Ready");
  next.placeAt.reset();
  next.animation = {};
  p.lastAnimation.clear();
  engine.RunFrames(30);
  EXPECT_EQ(p.BodyPosition(), glm::vec3(4.0f, 1.5f, 1.0f)) << "no gravity, no movement in the air";
  EXPECT_EQ(p.lastAnimation, "") << "no pose asked, none shown";
}

TEST_F(FrameIntentTest, TheStickRunAndJumpAreCarriedOut) {
  CourtPlayerCore& p = Scripted();
  ASSERT_TRUE(p.characterController()->isGrounded());
  const glm::vec3 from = p.BodyPosition();
  next = FrameIntent{};
  next.stick = glm::vec2(0.5f, -1.0f);
  next.run = glm::vec3(0.0f, 0.0f, 2.0f);  // units/s across the court
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(p.horizontal, 0.5f);
  EXPECT_FLOAT_EQ(p.vertical, -1.0f);
  const glm::vec3 ran = p.BodyPosition() - from;
  EXPECT_NEAR(ran.z, 1.0f, 0.1f) << "half a second at 2 units/s";
  EXPECT_NEAR(ran.x, 0.0f, 0.01f);
  EXPECT_TRUE(p.characterController()->isGrounded());

  // One jump: the body leaves the floor and the ground speed halves while it flies.
  const glm::vec3 before = p.BodyPosition();
  next.run.reset();
  next.jump = true;
  engine.RunFrame();
  next.jump = false;
  engine.RunFrames(5);
  EXPECT_GT(p.BodyPosition().y, before.y + 0.05f) << "took off";
  EXPECT_NEAR((p.BodyPosition() - before).z, 6.0f / 60.0f * 1.0f, 0.02f) << "at half of 2 units/s for six frames";
}

TEST_F(FrameIntentTest, ASwingWindowTakesTheReadyPoseAndLocksTheSwing) {
  CourtPlayerCore& p = Scripted();
  next = FrameIntent{};
  ASSERT_TRUE(p.AllowMovement());
  next.swingWindows = 1;
  engine.RunFrame();
  EXPECT_EQ(p.lastAnimation, "Ready Position");
  EXPECT_FALSE(p.AllowMovement()) << "the swing lock runs";
  next.swingWindows = 0;
  EXPECT_TRUE(engine.RunUntil([&] { return p.AllowMovement(); }, 120)) << "and ends within two seconds";
}

// The core plays the serve before it asks for the swing, so the swing of the same step reads
// the shuttle in the server's hand; the strokes of one part are played in order, and a second
// shot after a hit is the player's own second touch, which the stroke rules turn into a miss.
TEST_F(FrameIntentTest, StrokesArePlayedInOrderAndTheSwingReadsTheServe) {
  Start(-1);
  CourtPlayerCore& p = *match.slot2;
  auto owned = std::make_unique<ScriptedStrokes>();
  ScriptedStrokes& strokes = *owned;
  p.SetController(std::move(owned));
  Teleport(p, {5.0f, 0.0f, 0.0f});
  engine.RunFrames(20);
  hits.clear();

  strokes.serve.Add(StrokeIntent::Kind::Serve, ShotKind::ShortServe);
  strokes.serveAsked.reset();
  engine.RunFrame();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shot, ShotKind::ShortServe);
  ASSERT_TRUE(strokes.serveAsked.has_value());
  EXPECT_EQ(*strokes.serveAsked, p.BodyPosition() + p.profile().serveOffset)
      << "the swing of the serve's step was asked with the shuttle in the hand";

  // Slot 1 returns; slot 2 then swings twice in one step.
  LiveShuttle({4.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, std::string(match.slot1->profile().hitterName).c_str());
  engine.RunFrames(30);  // the serve's swing lock ends
  hits.clear();
  p.lastAnimation.clear();
  strokes.swing.Add(StrokeIntent::Kind::Hit, ShotKind::Clear);
  strokes.swing.Add(StrokeIntent::Kind::Hit, ShotKind::Drop);
  engine.RunFrame();
  ASSERT_EQ(hits.size(), 1u) << "the second shot is the same player's second touch";
  EXPECT_EQ(hits[0].shot, ShotKind::Clear);
  EXPECT_EQ(hits[0].targetX, 6) << "the controller chose the target";
  EXPECT_EQ(p.currentShot, ShotKind::Drop) << "and then swung at the drop";
}

}  // namespace

