// Rigid bodies: continuous collision against thin floors, collision-enter once per touch,
// gravity, drag, frozen rotation and velocity kept while the object is switched off.
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include <gmock/gmock.h>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsFixture.h"

using namespace rp;
using namespace rp::testing;
using ::testing::ElementsAre;

namespace {
constexpr float kStep = 1.0f / 60.0f;

// Writes down the lowest height its object reached at the end of any step.
struct LowestPoint : Component {
  float lowest = 1e9f;
  void OnFixedStep() override { lowest = std::min(lowest, transform().position().y); }
};
}  // namespace

// A smash: a 0.03-radius sphere at 40 units/s from random spots and angles (10 to 80
// degrees below the horizon) onto a 0.05-thick floor never ends a step below the floor's
// top face, and both the ball and the floor hear the collision with the other's tag.
TEST_F(PhysicsTest, FastSmallSphereNeverPassesAThinFloor) {
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> angle(10.0f, 80.0f), heading(0.0f, 360.0f), height(0.2f, 3.0f);
  for (int shot = 0; shot < 200; ++shot) {
    events.clear();
    const float down = glm::radians(angle(rng)), around = glm::radians(heading(rng));
    const glm::vec3 dir{std::cos(down) * std::cos(around), -std::sin(down), std::cos(down) * std::sin(around)};
    const float start = height(rng);
    Object* ball = nullptr;
    LowestPoint* lowest = nullptr;
    engine.scenes().Register(shot, "smash", [&](Scene& s) {
      Record(Floor(s, "In"));
      ball = &Ball(s, {0.0f, start, 0.0f}, 0.03f);
      auto& rb = *ball->GetComponent<Rigidbody>();
      rb.SetContinuousCollision(true);
      rb.SetVelocity(dir * 40.0f);
      lowest = &ball->AddComponent<LowestPoint>();
      Record(*ball);
    });
    engine.LoadSceneNow(shot);
    // 20 steps: even the flattest shot stays over the 40-wide floor.
    // First step that ends with the ball resting on the floor's face (within 0.001) or with
    // its fall taken away by the floor.
    std::uint64_t touched = 0;
    for (int i = 0; i < 20; ++i) {
      engine.RunFrame();
      // Sampled after each step, after the physics has moved it.
      const float y = ball->transform.position().y;
      ASSERT_GT(y, 0.0f) << "shot " << shot << " step " << i + 1;
      const bool onFace = y < 0.03f + 0.001f, stopped = ball->GetComponent<Rigidbody>()->velocity().y > -1.0f;
      if (!touched && (onFace || stopped)) touched = world->stepCount();
    }
    EXPECT_GT(lowest->lowest, 0.0f);
    ASSERT_FALSE(events.empty()) << "shot " << shot;
    const ContactEvent& first = events.front();
    EXPECT_EQ(first.kind, "collision");
    // Reported in the step that brought it down, not steps later.
    EXPECT_EQ(first.step, touched) << "shot " << shot;
    bool ballHeard = false, floorHeard = false;
    for (const auto& e : events) {
      if (e.kind != "collision" || e.step != first.step) continue;
      if (e.receiver == "Ball") ballHeard = e.otherTag == "In";
      if (e.receiver == "Floor") floorHeard = e.otherTag == "Shuttle";
    }
    EXPECT_TRUE(ballHeard) << "shot " << shot;
    EXPECT_TRUE(floorHeard) << "shot " << shot;
  }
}

// Without continuous collision the same smash does pass the floor: the test above
// measures the setting, not luck of the geometry.
TEST_F(PhysicsTest, WithoutContinuousCollisionTheSmashTunnels) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    ball = &Ball(s, {0.0f, 1.0f, 0.0f}, 0.03f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, -40.0f, 0.0f});
  });
  engine.RunFrames(10);
  EXPECT_LT(ball->transform.position().y, -1.0f);
}

// Collision-enter fires when a pair starts touching: once for a ball that lands and rests,
// once per bounce for a ball that bounces.
TEST_F(PhysicsTest, CollisionEnterFiresOncePerTouch) {
  Object* dead = nullptr;
  Object* lively = nullptr;
  Load([&](Scene& s) {
    Record(Floor(s));
    dead = &Ball(s, {-2.0f, 0.5f, 0.0f}, 0.1f, "Dead");
    Record(*dead);
    lively = &Ball(s, {2.0f, 1.0f, 0.0f}, 0.1f, "Lively");
    lively->GetComponent<SphereCollider>()->SetBounciness(0.8f);
    Record(*lively);
  });
  // Count bounces independently: a step where the lively ball's vertical velocity turns from
  // falling to rising.
  int bounces = 0;
  float lastVy = 0.0f;
  for (int i = 0; i < 150; ++i) {
    engine.RunFrame();
    const float vy = lively->GetComponent<Rigidbody>()->velocity().y;
    if (lastVy < -0.5f && vy > 0.5f) ++bounces;
    lastVy = vy;
  }
  ASSERT_GE(bounces, 3);
  int deadHits = 0, livelyHits = 0;
  for (const auto& e : events) {
    if (e.kind != "collision") continue;
    if (e.receiver == "Dead") ++deadHits;
    if (e.receiver == "Lively") ++livelyHits;
  }
  EXPECT_EQ(deadHits, 1);
  EXPECT_EQ(livelyHits, bounces);
  // The floor heard each of them as often.
  EXPECT_EQ(static_cast<int>(Log("Floor").size()), deadHits + livelyHits);
  // The contact normal points toward the receiver: up for the ball.
  auto* recorder = dead->GetComponent<ContactRecorder>();
  ASSERT_EQ(recorder->normals.size(), 1u);
  EXPECT_GT(recorder->normals[0].y, 0.9f);
}

TEST_F(PhysicsTest, GravityDefaultsAndBodiesFlyWithoutDrag) {
  Object* falling = nullptr;
  Object* floating = nullptr;
  Load([&](Scene& s) {
    falling = &Ball(s, {0.0f, 100.0f, 0.0f}, 0.1f, "Falling");
    falling->GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    floating = &Ball(s, {5.0f, 0.0f, 0.0f}, 0.1f, "Floating");
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    floating->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 2.0f});
  });
  EXPECT_EQ(Physics::gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
  engine.RunFrames(60);
  const glm::vec3 v = falling->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 3.0f, 1e-4f);  // no drag
  EXPECT_NEAR(v.y, -9.81f, 1e-3f);
  // Semi-implicit Euler: after n steps the drop is g dt^2 n(n+1)/2.
  EXPECT_NEAR(falling->transform.position().y, 100.0f - 9.81f * kStep * kStep * 60 * 61 / 2, 1e-3f);
  EXPECT_NEAR(floating->transform.position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(floating->transform.position().y, 0.0f, 1e-6f);

  Physics::SetGravity({0.0f, -2.0f, 0.0f});
  const float before = falling->GetComponent<Rigidbody>()->velocity().y;
  engine.RunFrames(30);
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y - before, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, DragSlowsOnlyWhenSet) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    ball = &Ball(s, {0.0f, 0.0f, 0.0f}, 0.1f);
    auto& rb = *ball->GetComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetDrag(0.5f);
    rb.SetVelocity({10.0f, 0.0f, 0.0f});
  });
  engine.RunFrames(60);
  // Half the speed is lost over one second.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5.0f, 0.05f);
}

// A velocity set while the object is off is applied when it comes back, and one that was
// flying when switched off resumes; code that moves it while off places it (a teleport).
TEST_F(PhysicsTest, VelocitySetWhileInactiveAppliesOnReturn) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    ball = &Ball(s, {0.0f, 0.0f, 0.0f}, 0.1f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->SetActive(false);
  });
  auto& rb = *ball->GetComponent<Rigidbody>();
  rb.SetVelocity({6.0f, 0.0f, 0.0f});
  EXPECT_EQ(rb.velocity(), glm::vec3(6.0f, 0.0f, 0.0f));
  engine.RunFrames(10);
  EXPECT_EQ(ball->transform.position(), glm::vec3(0.0f));

  ball->transform.SetPosition({0.0f, 5.0f, 0.0f});
  ball->SetActive(true);
  engine.RunFrames(10);
  EXPECT_NEAR(ball->transform.position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(ball->transform.position().y, 5.0f, 1e-5f);

  ball->SetActive(false);
  engine.RunFrames(5);
  ball->SetActive(true);
  engine.RunFrames(10);
  EXPECT_NEAR(ball->transform.position().x, 2.0f, 1e-3f);
}

// Rotation stays as code set it, even when a box lands on an edge.
TEST_F(PhysicsTest, RotationIsFrozenByDefault) {
  Object* box = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    box = &s.CreateObject("Box");
    box->transform.SetPosition({0.0f, 1.0f, 0.0f});
    box->transform.SetEulerAngles({0.0f, 0.0f, 30.0f});
    box->AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    box->AddComponent<Rigidbody>();
  });
  const glm::quat start = box->transform.rotation();
  engine.RunFrames(90);
  EXPECT_NEAR(std::abs(glm::dot(box->transform.rotation(), start)), 1.0f, 1e-5f);
  EXPECT_GT(box->transform.position().y, 0.2f);
  EXPECT_LT(box->transform.position().y, 0.5f);
}

// The collider's centre offset and the object's scale shape the body: scaled 2x, the
// sphere's radius is 0.2 and its centre sits 1 above the object's origin.
TEST_F(PhysicsTest, CenterOffsetAndScaleShapeTheBody) {
  Object* ball = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    ball = &Ball(s, {0.0f, 3.0f, 0.0f}, 0.1f);
    ball->transform.SetLocalScale(glm::vec3(2.0f));
    ball->GetComponent<SphereCollider>()->SetCenter({0.0f, 0.5f, 0.0f});
  });
  engine.RunFrames(120);
  EXPECT_NEAR(ball->transform.position().y, 0.2f - 1.0f, 0.01f);
}

// Each shape, dropped onto the floor, comes to rest with its lowest point on the floor's face:
// the shape sizes, the capsule's total height and the parent's scale all count.
struct RestCase {
  const char* name;
  std::function<void(Object&)> shape;
  float parentScale;
  float restingHeight;  // of the object's origin, units
};

class ShapeRests : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ShapeRests, OnItsLowestPoint) {
  const RestCase& c = GetParam();
  Object* body = nullptr;
  Load([&](Scene& s) {
    Floor(s);
    Object& parent = s.CreateObject("Parent");
    parent.transform.SetLocalScale(glm::vec3(c.parentScale));
    body = &s.CreateObject("Body", "Untagged", &parent);
    body->transform.SetPosition({0.0f, 2.0f, 0.0f});
    c.shape(*body);
    body->AddComponent<Rigidbody>();
  });
  engine.RunFrames(150);
  EXPECT_NEAR(body->transform.position().y, c.restingHeight, 0.01f);
  EXPECT_NEAR(body->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRests,
    ::testing::Values(
        RestCase{"Box", [](Object& o) { o.AddComponent<BoxCollider>().SetSize({1.0f, 0.5f, 1.0f}); }, 1.0f, 0.25f},
        RestCase{"Sphere", [](Object& o) { o.AddComponent<SphereCollider>().SetRadius(0.3f); }, 1.0f, 0.3f},
        RestCase{"Capsule", [](Object& o) { o.AddComponent<CapsuleCollider>().SetSize(0.2f, 1.0f); }, 1.0f, 0.5f},
        RestCase{"BoxUnderScaledParent", [](Object& o) { o.AddComponent<BoxCollider>().SetSize({1.0f, 0.5f, 1.0f}); },
                 2.0f, 0.5f},
        RestCase{"OffsetSphere",
                 [](Object& o) {
                   auto& s = o.AddComponent<SphereCollider>();
                   s.SetRadius(0.2f);
                   s.SetCenter({0.0f, -0.5f, 0.0f});
                 },
                 1.0f, 0.7f}),
    [](const auto& p) { return std::string(p.param.name); });
