// One headless engine frame of a physics scene: a walled floor, 24 bouncing spheres,
// 8 tumbling boxes, 4 trigger gates and 20 plain components that do a little work each
// frame and step, so the cost of the frame loop around the physics shows too.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace rp;

namespace {

// Stepping writes `phase` and the frame reads it; DoNotOptimize keeps the otherwise unused product
// from being optimised away.
struct Busy : Component {
  float phase = 0.0f;
  void OnFixedStep() override { phase += 0.1f; }
  void OnFrame() override { benchmark::DoNotOptimize(phase * 2.0f); }
};

struct Counter : Component {
  int events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
  void OnCollisionEnter(Collision&) override { ++events; }
};

// Adds no Rigidbody, unlike the balls and crates; the name is passed as the second argument too.
void Box(Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size) {
  Object& o = s.CreateObject(name, name);
  o.transform.SetPosition(at);
  o.AddComponent<BoxCollider>().SetSize(size);
}

void BuildBenchScene(Scene& s) {
  // Sizes are full extents: the floor's top is at -0.05 + 0.1 / 2 = 0, and each wall's inner face
  // at 10.1 - 0.2 / 2 = 10, flush with the floor's edge.
  Box(s, "Floor", {0, -0.05f, 0}, {20, 0.1f, 20});
  Box(s, "WallE", {10.1f, 2, 0}, {0.2f, 4, 20});
  Box(s, "WallW", {-10.1f, 2, 0}, {0.2f, 4, 20});
  Box(s, "WallN", {0, 2, 10.1f}, {20, 4, 0.2f});
  Box(s, "WallS", {0, 2, -10.1f}, {20, 4, 0.2f});
  for (int i = 0; i < 4; ++i) {
    Object& gate = s.CreateObject("Gate" + std::to_string(i), "Gate");
    // Gates stand at x = -6, -2, 2 and 6, reaching from the floor to y = 3.
    gate.transform.SetPosition({-6.0f + 4.0f * i, 1.5f, 0.0f});
    auto& box = gate.AddComponent<BoxCollider>();
    box.SetSize({1.0f, 3.0f, 8.0f});
    box.SetTrigger(true);
    gate.AddComponent<Counter>();
  }
  for (int i = 0; i < 32; ++i) {
    const bool sphere = i < 24;
    Object& o = s.CreateObject((sphere ? "Ball" : "Crate") + std::to_string(i), "Shuttle");
    // Braces evaluate left to right, so the draws come in a fixed order; an extra draw here shifts
    // the values of all later ones. The ±8 range leaves 2 units to the walls.
    o.transform.SetPosition({Random::Range(-8.0f, 8.0f), Random::Range(0.5f, 3.5f), Random::Range(-8.0f, 8.0f)});
    if (sphere) {
      auto& c = o.AddComponent<SphereCollider>();
      c.SetRadius(0.1f);
      c.SetBounciness(0.9f);
    } else {
      o.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    }
    auto& rb = o.AddComponent<Rigidbody>();
    // Balls of radius 0.1 could skip through a thin wall between steps; crates go without this and
    // stay free to tumble.
    rb.SetContinuousCollision(sphere);
    rb.SetFreezeRotation(sphere);
    rb.SetVelocity({Random::Range(-6.0f, 6.0f), Random::Range(0.0f, 6.0f), Random::Range(-6.0f, 6.0f)});
    o.AddComponent<Counter>();
  }
  for (int i = 0; i < 20; ++i) s.CreateObject("Plain" + std::to_string(i)).AddComponent<Busy>();
}

void BM_PhysicsSceneFrame(benchmark::State& state) {
  Engine engine({.headless = true, .seed = 42});
  auto& world = engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.scenes().Register(0, "bench", BuildBenchScene);
  engine.LoadSceneNow(0);
  engine.RunFrames(60);  // past the first landings
  // Every iteration advances the same scene, so a longer run also measures later, more settled
  // motion.
  for (auto _ : state) engine.RunFrame();
  // The scene creates 5 + 4 + 32 = 41 colliders; the Busy objects add none.
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_PhysicsSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
