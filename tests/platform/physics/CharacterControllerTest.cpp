// The character controller: falling and standing, sliding along walls, teleports, triggers,
// and its capsule as a solid body that the shuttle bounces off.
#include <gmock/gmock.h>

#include "platform/core/Time.h"
#include "platform/physics/PhysicsFixture.h"

using namespace rp;
using namespace rp::testing;
using ::testing::ElementsAre;

namespace {

// Moves the controller once per frame the way the court players do: a steady walk plus
// gravity that builds while airborne.
struct Mover : Component {
  glm::vec3 walk{0.0f};  // units per second
  float fall = 0.0f;     // units per second, downward speed
  bool gravity = true;
  void OnFrame() override {
    auto* cc = object().GetComponent<CharacterController>();
    if (gravity) fall += 9.81f * Time::deltaTime;
    cc->Move((walk - glm::vec3(0.0f, fall, 0.0f)) * Time::deltaTime);
    if (cc->isGrounded()) fall = 0.0f;
  }
};

Object& Wall(Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size) {
  Object& wall = s.CreateObject(name, "Wall");
  wall.transform.SetPosition(at);
  wall.AddComponent<BoxCollider>().SetSize(size);
  return wall;
}

Object& Player(Scene& s, const glm::vec3& feet, const std::string& tag = "PlayerCollision") {
  Object& player = s.CreateObject("Player", tag);
  player.transform.SetPosition(feet);
  player.AddComponent<CharacterController>();  // height 2, radius 0.5, centre (0, 1, 0)
  player.AddComponent<Mover>();
  return player;
}

}  // namespace

TEST_F(PhysicsTest, ControllerFallsToTheFloorAndStands) {
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    player = &Player(s, {0.0f, 2.0f, 0.0f});
  });
  auto& cc = *player->GetComponent<CharacterController>();
  engine.RunFrames(10);
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_LT(player->transform.position().y, 2.0f);
  EXPECT_LT(cc.velocity().y, -1.0f);
  engine.RunFrames(80);
  EXPECT_TRUE(cc.isGrounded());
  // Standing on the floor, within the skin.
  EXPECT_GE(player->transform.position().y, 0.0f);
  EXPECT_LE(player->transform.position().y, cc.skinWidth + 1e-3f);
  // Standing still: stays grounded frame after frame, not every other frame.
  for (int i = 0; i < 30; ++i) {
    engine.RunFrame();
    ASSERT_TRUE(cc.isGrounded()) << "frame " << i;
  }
}

// Walking diagonally into a wall keeps the part of the walk along the wall.
TEST_F(PhysicsTest, ControllerSlidesAlongAWall) {
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Wall(s, "Wall", {2.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 40.0f});  // face at x = 2
    player = &Player(s, {0.0f, 0.0f, 0.0f});
    player->GetComponent<Mover>()->walk = {3.0f, 0.0f, 3.0f};
  });
  engine.RunFrames(120);  // 2 s: 6 units each way if nothing stood in the way
  const glm::vec3 p = player->transform.position();
  auto& cc = *player->GetComponent<CharacterController>();
  EXPECT_LE(p.x, 2.0f - cc.radius);
  EXPECT_GE(p.x, 2.0f - cc.radius - 2.0f * cc.skinWidth - 1e-3f);
  EXPECT_NEAR(p.z, 6.0f, 0.1f);
  EXPECT_TRUE(cc.isGrounded());
}

// Two walls meeting in a corner stop both parts of the walk without jitter or escape.
TEST_F(PhysicsTest, ControllerStopsInACorner) {
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Wall(s, "WallX", {2.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 10.0f});
    Wall(s, "WallZ", {0.0f, 1.0f, 2.1f}, {10.0f, 2.0f, 0.2f});
    player = &Player(s, {0.0f, 0.0f, 0.0f});
    player->GetComponent<Mover>()->walk = {3.0f, 0.0f, 2.0f};
  });
  engine.RunFrames(120);
  const glm::vec3 p = player->transform.position();
  EXPECT_NEAR(p.x, 1.5f, 0.05f);
  EXPECT_NEAR(p.z, 1.5f, 0.05f);
}

// A ledge no higher than the step offset is climbed; a higher one stops the walk.
class Ledge : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(Ledge, ClimbedOnlyUpToTheStepOffset) {
  const float ledge = GetParam();
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Wall(s, "Ledge", {4.0f, ledge * 0.5f, 0.0f}, {4.0f, ledge, 10.0f});  // near face at x = 2
    player = &Player(s, {0.0f, 0.0f, 0.0f});
    player->GetComponent<Mover>()->walk = {3.0f, 0.0f, 0.0f};
  });
  auto& cc = *player->GetComponent<CharacterController>();
  engine.RunFrames(90);  // 4.5 units of walking
  const glm::vec3 p = player->transform.position();
  if (ledge <= cc.stepOffset) {
    // Riding over the rounded edge costs a little of the walk.
    EXPECT_NEAR(p.x, 4.5f, 0.25f);
    EXPECT_NEAR(p.y, ledge, cc.skinWidth + 1e-3f);
    EXPECT_TRUE(cc.isGrounded());
  } else {
    EXPECT_NEAR(p.x, 2.0f - cc.radius, 2.0f * cc.skinWidth);
    EXPECT_LT(p.y, 0.05f);  // may ride a little on the rounded edge, never onto the top
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Ledge, ::testing::Values(0.1f, 0.28f, 0.45f));

// Disable, set the position, enable: the controller is at the new spot, even behind a wall,
// and does not sweep from the old one. While disabled, Move does nothing.
TEST_F(PhysicsTest, ControllerTeleportsAndIgnoresMovesWhileDisabled) {
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Wall(s, "Wall", {2.1f, 1.0f, 0.0f}, {0.2f, 2.0f, 40.0f});
    player = &Player(s, {0.0f, 0.0f, 0.0f});
    player->GetComponent<Mover>()->SetEnabled(false);
  });
  auto& cc = *player->GetComponent<CharacterController>();
  cc.SetEnabled(false);
  cc.Move({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(player->transform.position(), glm::vec3(0.0f));
  player->transform.SetPosition({5.0f, 0.0f, 1.0f});
  cc.SetEnabled(true);
  engine.RunFrame();
  cc.Move({0.5f, -0.01f, 0.0f});
  EXPECT_NEAR(player->transform.position().x, 5.5f, 1e-4f);
  EXPECT_NEAR(player->transform.position().z, 1.0f, 1e-4f);
  // And back through the wall the other way, the same way.
  cc.SetEnabled(false);
  player->transform.SetPosition({-1.0f, 0.0f, 0.0f});
  cc.SetEnabled(true);
  cc.Move({0.2f, 0.0f, 0.0f});
  EXPECT_NEAR(player->transform.position().x, -0.8f, 1e-4f);
}

// A trigger does not stop the controller, and the controller's capsule enters it.
TEST_F(PhysicsTest, ControllerWalksThroughTriggersAndEntersThem) {
  Object* player = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Object& cube = TriggerBox(s, "Cube", {2.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.5f});
    cube.tag = "MovePoint";
    Record(cube);
    player = &Player(s, {0.0f, 0.0f, 0.0f});
    player->GetComponent<Mover>()->walk = {3.0f, 0.0f, 0.0f};
    Record(*player);
  });
  engine.RunFrames(120);
  EXPECT_NEAR(player->transform.position().x, 6.0f, 0.05f);
  const auto log = Log("Player");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(Heard("Player")[0].otherTag, "MovePoint");
  EXPECT_THAT(log[0], ::testing::StartsWith("Player enter Cube"));
  EXPECT_THAT(log[1], ::testing::StartsWith("Player exit Cube"));
}

// The shuttle bounces off a player's body, and the landing judgement sees the body's tag,
// whether it is on the controller's object or on a separate child collider.
class ShuttleHitsBody : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShuttleHitsBody, CollisionCarriesTheBodyTag) {
  const bool childCollider = GetParam();
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Object& player = Player(s, {2.0f, 0.0f, 0.0f}, childCollider ? "Player" : "PlayerCollision");
    player.GetComponent<Mover>()->gravity = false;
    if (childCollider) {
      Object& body = s.CreateObject("Body", "PlayerCollision", &player);
      body.transform.SetLocalPosition({-0.5f, 1.0f, 0.0f});
      body.AddComponent<BoxCollider>().SetSize({0.3f, 2.0f, 1.0f});
      Record(body);
    } else {
      Record(player);
    }
    ball = &Ball(s, {0.0f, 1.0f, 0.0f}, 0.03f);
    auto& rb = *ball->GetComponent<Rigidbody>();
    rb.SetContinuousCollision(true);
    rb.SetUseGravity(false);
    rb.SetVelocity({30.0f, 0.0f, 0.0f});
    Record(*ball);
  });
  engine.RunFrames(20);
  const auto hits = Log("Ball");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(Heard("Ball")[0].otherTag, "PlayerCollision");
  EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().x, 1e-3f);  // stopped or bounced back
  EXPECT_LT(ball->transform.position().x, 2.0f);
  const std::string bodyName = childCollider ? "Body" : "Player";
  EXPECT_THAT(Log(bodyName), ElementsAre(::testing::StartsWith(bodyName + " collision Ball")));
}

INSTANTIATE_TEST_SUITE_P(BodyCollider, ShuttleHitsBody, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "ChildCollider" : "ControllerCapsule"; });
