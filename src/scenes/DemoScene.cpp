/*
 * Sets up a floor, a trigger gate and a bouncing ball, and runs them without a window for a given
 * number of frames. Physics contacts reach DemoReporter on the ball, which adds the step number
 * and passes the line to its report function, here standard output. The launch is random but drawn
 * from the seeded generator, so the engine has to exist before the scene is built.
 */
#include "scenes/DemoScene.h"

#include <cstdio>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {

constexpr float kBallRadius = 0.1f;    // units
constexpr float kBallBounce = 0.8f;    // share of speed kept per bounce
constexpr float kLaunchHeight = 1.5f;  // units above the floor
constexpr float kGateX = 0.0f;         // the gate straddles the middle of the floor

}  // namespace

// Does nothing until a report function is set. Without a current physics world the step is given
// as 0.
void DemoReporter::Say(const std::string& what) const {
  if (!report) return;
  const PhysicsWorld* world = PhysicsWorld::Current();
  const std::uint64_t step = world ? world->stepCount() : 0;
  report("step " + std::to_string(step) + ": " + object().name + " " + what);
}

void DemoReporter::OnTriggerEnter(Collider& other) { Say("entered " + other.object().name); }
void DemoReporter::OnTriggerExit(Collider& other) { Say("left " + other.object().name); }
void DemoReporter::OnCollisionEnter(Collision& collision) { Say("bounced on " + collision.object->name); }

void BuildDemoScene(Scene& scene) {
  Object& floor = scene.CreateObject("Floor", "Floor");
  floor.transform.SetPosition({0.0f, -0.05f, 0.0f});
  // Centred at -0.05 with a thickness of 0.1, so the top surface lies at y = 0.
  floor.AddComponent<BoxCollider>().SetSize({20.0f, 0.1f, 4.0f});

  Object& gate = scene.CreateObject("Gate", "Gate");
  gate.transform.SetPosition({kGateX, 1.5f, 0.0f});
  auto& gateBox = gate.AddComponent<BoxCollider>();
  gateBox.SetSize({0.4f, 3.0f, 2.0f});
  // As a trigger it reports the ball without stopping it. The box reaches from the floor to y = 3,
  // so a ball that only rolls still passes through it.
  gateBox.SetTrigger(true);

  Object& ball = scene.CreateObject("Ball", "Ball");
  ball.transform.SetPosition({-3.0f, kLaunchHeight, 0.0f});
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.SetRadius(kBallRadius);
  sphere.SetBounciness(kBallBounce);
  sphere.SetFriction(0.0f);  // rolls on along the floor instead of stopping at a bounce
  auto& body = ball.AddComponent<Rigidbody>();
  // Keeps a fast ball from passing through the thin floor between two steps.
  body.SetContinuousCollision(true);
  body.SetVelocity({Random::Range(1.5f, 2.5f), Random::Range(0.0f, 2.0f), 0.0f});
  ball.AddComponent<DemoReporter>().report = [](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  };
}

int RunHeadlessDemo(int frames, std::uint64_t seed) {
  if (frames < 0) {
    // A negative count cast to unsigned would become an enormous number of frames.
    Log::Error("frame count must not be negative; running 0 frames");
    frames = 0;
  }
  Engine engine({.headless = true, .seed = seed});
  // Added before the scene loads, so that physics is present when the colliders and the body are
  // created.
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.scenes().Register(0, "Demo", BuildDemoScene);
  engine.LoadSceneNow(0);
  if (frames > 0) engine.Run(std::uint64_t(frames));  // stops early on a quit signal
  std::fflush(stdout);
  return Application::quitRequested ? Application::exitCode : 0;
}

}  // namespace rp
