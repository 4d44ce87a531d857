// Objects made, switched off and destroyed while the scene runs, handlers that change the
// scene during delivery, and scene loads.
#include <gmock/gmock.h>

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsFixture.h"

using namespace rp;
using namespace rp::testing;
using ::testing::ElementsAre;

namespace {

// Drops a ball from 1 unit up in the given fixed step.
struct Spawner : Component {
  int atStep = 5;
  int steps = 0;
  void OnFixedStep() override {
    if (++steps != atStep) return;
    object().scene().Instantiate([](Scene& s) -> Object& {
      Object& ball = s.CreateObject("Spawned", "Shuttle");
      ball.transform.SetPosition({0.0f, 1.0f, 0.0f});
      ball.AddComponent<SphereCollider>().SetRadius(0.1f);
      ball.AddComponent<Rigidbody>();
      return ball;
    });
  }
};

// Switches its own object off when it enters any trigger.
struct OffOnEnter : Component {
  void OnTriggerEnter(Collider&) override { object().SetActive(false); }
};

}  // namespace

TEST_F(PhysicsTest, ObjectsMadeMidSceneCollide) {
  Load([&](Scene& s) {
    Record(Floor(s));
    s.CreateObject("Spawner").AddComponent<Spawner>();
  });
  engine.RunFrames(60);
  Object* spawned = scene().Find("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_NEAR(spawned->transform.position().y, 0.1f, 0.01f);
  ASSERT_EQ(Log("Floor").size(), 1u);
  EXPECT_EQ(Heard("Floor")[0].other, "Spawned");
}

// The ball enters two triggers in one step; its handler switches it off at the first, so
// the second pair is dropped on both sides: an inactive object hears nothing more.
TEST_F(PhysicsTest, HandlerThatSwitchesAnObjectOffStopsItsOtherEvents) {
  Load([&](Scene& s) {
    Record(TriggerBox(s, "A", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    Record(TriggerBox(s, "B", {1.0f, 0.0f, 0.3f}, {1.0f, 1.0f, 1.0f}));
    Object& ball = Ball(s, {0.0f, 0.0f, 0.15f}, 0.1f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    ball.GetComponent<Rigidbody>()->SetVelocity({0.3f * 60.0f, 0.0f, 0.0f});  // 0.3 per step
    Record(ball);
    ball.AddComponent<OffOnEnter>();
  });
  engine.RunFrames(5);
  // Its face reaches x = 0.5 in step 2 (0.6 + 0.1 > 0.5), inside both boxes at once.
  EXPECT_THAT(Log("Ball"), ElementsAre("Ball enter A @2"));
  EXPECT_THAT(Log("A"), ElementsAre("A enter Ball @2"));
  EXPECT_TRUE(Log("B").empty());
  EXPECT_EQ(world->colliderCount(), 2u);
}

// Loading a scene empties the world; the new scene starts with no remembered pairs.
TEST_F(PhysicsTest, SceneLoadClearsTheWorld) {
  auto build = [&](Scene& s) {
    Record(TriggerBox(s, "Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
    Object& ball = Ball(s, {0.0f, 0.0f, 0.0f}, 0.1f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
  };
  engine.scenes().Register(0, "first", build);
  engine.scenes().Register(1, "second", build);
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  EXPECT_EQ(world->colliderCount(), 2u);
  SceneManager::LoadScene(1);
  engine.RunFrame();  // the load happens at the end of this frame
  EXPECT_EQ(world->colliderCount(), 2u);
  engine.RunFrames(2);
  // One enter per scene: the first scene's pair left with its scene, without an exit.
  std::vector<std::string> kinds;
  for (const auto& e : Heard("Zone")) kinds.push_back(e.kind);
  EXPECT_THAT(kinds, ElementsAre("enter", "enter"));
}

// A kinematic Rigidbody follows its Transform and pushes a resting ball out of its way.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushes) {
  Object* paddle = nullptr;
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    paddle = &s.CreateObject("Paddle");
    paddle->transform.SetPosition({-1.0f, 0.5f, 0.0f});
    paddle->AddComponent<BoxCollider>().SetSize({0.2f, 1.0f, 1.0f});
    paddle->AddComponent<Rigidbody>().SetKinematic(true);
    ball = &Ball(s, {0.0f, 0.2f, 0.0f}, 0.2f);
  });
  for (int i = 0; i < 60; ++i) {
    paddle->transform.Translate({0.03f, 0.0f, 0.0f}, Space::World);
    engine.RunFrame();
  }
  EXPECT_NEAR(paddle->transform.position().x, 0.8f, 1e-4f);
  EXPECT_NEAR(paddle->transform.position().y, 0.5f, 1e-5f);  // gravity does not move it
  EXPECT_GT(ball->transform.position().x, 0.8f + 0.1f + 0.2f - 0.02f);
}

// Made kinematic mid-flight, a body holds still where code leaves it; made dynamic again,
// it flies on with the motion it had.
TEST_F(PhysicsTest, KinematicPauseKeepsTheMotion) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    ball = &Ball(s, {0.0f, 0.0f, 0.0f}, 0.1f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
  });
  auto& rb = *ball->GetComponent<Rigidbody>();
  engine.RunFrames(20);  // x = 1
  rb.SetKinematic(true);
  engine.RunFrames(20);
  EXPECT_NEAR(ball->transform.position().x, 1.0f, 1e-3f);
  rb.SetKinematic(false);
  engine.RunFrames(20);
  EXPECT_NEAR(ball->transform.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-4f);
}

// A broken transform (a NaN from game maths) is reported and leaves the rest of the world
// working: the other ball still lands.
TEST_F(PhysicsTest, NonFiniteTransformIsReportedAndContained) {
  Object* broken = nullptr;
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    broken = &Ball(s, {3.0f, 1.0f, 0.0f}, 0.1f, "Broken");
    ball = &Ball(s, {0.0f, 1.0f, 0.0f}, 0.1f);
  });
  Log::Clear();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  broken->transform.SetPosition({nan, 1.0f, 0.0f});
  engine.RunFrames(60);
  EXPECT_TRUE(Log::Contains("non-finite transform", LogLevel::Error));
  EXPECT_NEAR(ball->transform.position().y, 0.1f, 0.01f);
  Log::Clear();
}
