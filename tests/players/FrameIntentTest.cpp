// A controller only says what it wants in a frame (FrameIntent); the core alone carries it out:
// the placement, the pose, the stick, the swing windows, the run, the jump and the movement.
#include <gtest/gtest.h>

#include <memory>

#include "players/CourtPlayerController.h"
#include "players/SinglesMatchFixture.h"

using namespace rp;

namespace {

// Hands the core whatever the test put in `next`, every frame.
class ScriptedIntent : public CourtPlayerController {
 public:
  explicit ScriptedIntent(FrameIntent* next) : next_(next) {}
  FrameIntent Frame(CourtPlayerCore&) override { return *next_; }
  void FixedStep(CourtPlayerCore&) override {}
  int ChooseTarget(CourtPlayerCore&, ShotKind) override { return 0; }

 private:
  FrameIntent* next_;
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
  ASSERT_TRUE(p.Grounded());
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
  EXPECT_TRUE(p.Grounded());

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

}  // namespace
