// A program built against the simulation library alone, as the dedicated server will be: a
// headless engine with physics, input actions and silent audio drops a ball on a floor and
// round-trips a progression record. It fails to link if the simulation reaches for the
// window, GL, sound or UI libraries; the layering check then inspects what it pulled in.
#include <cstdio>
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "progression/PlayerDataFormat.h"
#include "scoring/ServiceRules.h"

int main() {
  using namespace rp;
  Engine engine(EngineOptions{.headless = true, .seed = 7});
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<NullBackend>()));

  Object* ball = nullptr;
  engine.scenes().Register(0, "probe", [&ball](Scene& scene) {
    Object& floor = scene.CreateObject("Floor", "In");
    floor.transform.SetPosition({0.0f, -0.025f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({40.0f, 0.05f, 40.0f});
    ball = &scene.CreateObject("Ball", "Shuttle");
    ball->transform.SetPosition({0.0f, 2.0f, 0.0f});
    ball->AddComponent<SphereCollider>().SetRadius(0.1f);
    ball->AddComponent<Rigidbody>();
  });
  engine.LoadSceneNow(0);
  engine.RunFrames(120);  // 2 s of game time: long enough to fall 2 units and settle

  const float restingHeight = ball->transform.position().y;
  const auto record = ParsePlayerData(SerializePlayerData(PlayerData()));
  const bool served = FirstSinglesServer(Side::Red) != 0;
  if (restingHeight > 0.5f || !record || !served) {
    std::fprintf(stderr, "simulation probe: ball at %.2f, record %s, serve %s\n", restingHeight,
                 record ? "ok" : "lost", served ? "ok" : "none");
    return 1;
  }
  return 0;
}
