// Trigger enter/exit timing, driven through the real frame loop headless.
#include <gmock/gmock.h>

#include "platform/physics/PhysicsFixture.h"

using namespace rp;
using namespace rp::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Moves its object by a fixed world velocity in every fixed step (a player walking).
struct Walker : Component {
  glm::vec3 perStep{0.0f};
  void OnFixedStep() override { transform().Translate(perStep, Space::World); }
};

constexpr float kStep = 1.0f / 60.0f;

}  // namespace

// A ball of radius 0.25 flies along +x at 6 units/s (0.1 per step) from x = -3, without
// gravity. Box A spans x in [-1, 1], box B spans [0.5, 2.5]. After step n the centre is at
// -3 + 0.1 n, so it enters A when -3 + 0.1n + 0.25 > -1 (n = 18), enters B when
// -3 + 0.1n + 0.25 > 0.5 (n = 33), leaves A when -3 + 0.1n - 0.25 > 1 (n = 43), leaves B when
// -3 + 0.1n - 0.25 > 2.5 (n = 58). Every boundary falls half a step away from a step end.
TEST_F(PhysicsTest, BallThroughTwoOverlappingTriggersEntersAndLeavesInTheRightSteps) {
  Load([&](Scene& s) {
    Record(TriggerBox(s, "A", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    Record(TriggerBox(s, "B", {1.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    Object& ball = Ball(s, {-3.0f, 0.0f, 0.0f}, 0.25f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0.1f / kStep, 0.0f, 0.0f});
    Record(ball);
  });
  engine.RunFrames(80);

  EXPECT_THAT(Log("Ball"), ElementsAre("Ball enter A @18", "Ball enter B @33", "Ball exit A @43", "Ball exit B @58"));
  EXPECT_THAT(Log("A"), ElementsAre("A enter Ball @18", "A exit Ball @43"));
  EXPECT_THAT(Log("B"), ElementsAre("B enter Ball @33", "B exit Ball @58"));
  for (const auto& e : events) {
    if (e.receiver != "Ball") {
      EXPECT_EQ(e.otherTag, "Shuttle");
    }
  }
  // Triggers never push: the ball kept its speed and line.
  Object* ball = scene().Find("Ball");
  EXPECT_NEAR(ball->transform.position().x, -3.0f + 0.1f * 80, 1e-3f);
  EXPECT_NEAR(ball->transform.position().y, 0.0f, 1e-6f);
}

// The pairs of an object that is switched off or destroyed inside a trigger disappear
// without an exit; switched on again inside, it enters again.
class LeavingTriggerSilently : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeavingTriggerSilently, NoExitEvent) {
  const bool destroy = GetParam();
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Record(TriggerBox(s, "Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    ball = &Ball(s, {0.0f, 0.0f, 0.0f}, 0.1f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    Record(*ball);
  });
  engine.RunFrames(3);
  ASSERT_THAT(Log("Zone"), ElementsAre("Zone enter Ball @1"));
  if (destroy)
    scene().Destroy(*ball);
  else
    ball->SetActive(false);
  engine.RunFrames(5);
  EXPECT_THAT(Log("Zone"), ElementsAre("Zone enter Ball @1"));
  EXPECT_THAT(Log("Ball"), ElementsAre("Ball enter Zone @1"));

  if (!destroy) {
    ball->SetActive(true);
    engine.RunFrames(2);
    EXPECT_THAT(Log("Zone"), ElementsAre("Zone enter Ball @1", "Zone enter Ball @9"));
  }
}

INSTANTIATE_TEST_SUITE_P(DeactivatedOrDestroyed, LeavingTriggerSilently, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Destroyed" : "Deactivated"; });

// Racquet zones hang under a walking player; the ball (radius 0.2) floats still at x = 0.
// The player starts at x = -3.05 and walks +0.1 each fixed step, before physics steps; its
// zone (1 wide) sits 1 ahead of it.
// The zone may be a bare collider, carry a kinematic Rigidbody, or hang under a player that
// has a character controller (whose capsule the zone overlaps without any event).
enum class Carrier { BareZone, KinematicZone, ControllerPlayer };

class CarriedZone : public PhysicsTest, public ::testing::WithParamInterface<Carrier> {};

TEST_P(CarriedZone, ReportsEnterAndExitAsItsParentMoves) {
  Load([&](Scene& s) {
    Object& player = s.CreateObject("Player", "Player");
    player.transform.SetPosition({-3.05f, 0.0f, 0.0f});
    player.AddComponent<Walker>().perStep = {0.1f, 0.0f, 0.0f};
    if (GetParam() == Carrier::ControllerPlayer) {
      auto& cc = player.AddComponent<CharacterController>();
      cc.center = {0.0f, 0.0f, 0.0f};
      cc.radius = 0.3f;
    }
    Object& zone = TriggerBox(s, "Zone", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, &player);
    // Off to the side (z = 0.6), so the player's own body never pushes the ball.
    zone.transform.SetLocalPosition({1.0f, 0.0f, 0.6f});
    if (GetParam() == Carrier::KinematicZone) zone.AddComponent<Rigidbody>().SetKinematic(true);
    Record(zone);
    Object& ball = Ball(s, {0.0f, 0.0f, 0.6f}, 0.2f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Record(ball);
  });
  engine.RunFrames(40);
  // Zone x-range after step n: [-2.55 + 0.1n, -1.55 + 0.1n]. Enter: -1.55 + 0.1n > -0.2,
  // n > 13.5 -> 14. Exit: -2.55 + 0.1n > 0.2, n > 27.5 -> 28.
  EXPECT_THAT(Log("Zone"), ElementsAre("Zone enter Ball @14", "Zone exit Ball @28"));
  EXPECT_THAT(Log("Ball"), ElementsAre("Ball enter Zone @14", "Ball exit Zone @28"));
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarriedZone,
                         ::testing::Values(Carrier::BareZone, Carrier::KinematicZone, Carrier::ControllerPlayer),
                         [](const auto& p) {
                           switch (p.param) {
                             case Carrier::BareZone: return "BareZone";
                             case Carrier::KinematicZone: return "KinematicZone";
                             case Carrier::ControllerPlayer: return "ControllerPlayer";
                           }
                           return "Unknown";
                         });

// Both move: the ball flies +x at 0.1 per step, the zone walks -x at 0.1 per step toward it.
// Gap between the ball's front (−2 + 0.2) and the zone's near face (2 − 0.5) is 3.3 and closes by
// 0.2 a step: enter at n = 17 (16.5 rounded up); they separate once the gap behind is crossed:
// ball back −2.2 + 0.1n past zone front 2.5 − 0.1n when 0.2n > 4.7, n = 24 (23.5 rounded up).
TEST_F(PhysicsTest, MovingBallAndMovingZoneMeetInTheRightSteps) {
  Load([&](Scene& s) {
    Object& zone = TriggerBox(s, "Zone", {2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    zone.AddComponent<Walker>().perStep = {-0.1f, 0.0f, 0.0f};
    Record(zone);
    Object& ball = Ball(s, {-2.0f, 0.0f, 0.0f}, 0.2f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({0.1f / kStep, 0.0f, 0.0f});
    Record(ball);
  });
  engine.RunFrames(40);
  EXPECT_THAT(Log("Zone"), ElementsAre("Zone enter Ball @17", "Zone exit Ball @24"));
}

// Two colliders that never move (no Rigidbody, never moved by code) report nothing, and
// an object's own parts never trigger each other.
TEST_F(PhysicsTest, StillCollidersAndOwnPartsReportNoTriggers) {
  Load([&](Scene& s) {
    Record(Floor(s));
    Record(TriggerBox(s, "OnTheFloor", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    Object& player = s.CreateObject("Player", "PlayerCollision");
    player.transform.SetPosition({5.0f, 1.0f, 0.0f});
    player.AddComponent<CharacterController>();
    Record(player);
    Record(TriggerBox(s, "OwnZone", {5.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, &player));
  });
  engine.RunFrames(5);
  EXPECT_THAT(events, IsEmpty());
}
