#pragma once
// The real singles match scene in a headless engine with physics and input: the court, the
// shuttle, the referee and both court players from the shipped data. Tests drive slot 1
// through the scripted input source and may take the referee out of the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "court/Shuttle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "scenes/MatchScene.h"
#include "scenes/SinglesMatchScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp::testing {

// Sits on the shuttle and writes down the first solid thing it touches after Arm().
struct LandingRecorder : Component {
  bool landed = false;
  glm::vec3 at{0.0f};
  std::string tag;
  void Arm() { landed = false; }
  void OnCollisionEnter(Collision& c) override {
    if (landed) return;
    landed = true;
    at = transform().position();
    tag = c.tag();
  }
};

struct HitRecord {
  int slot;
  ShotKind shot;
  int targetX;
  HitOutcome outcome;
  double at;
};

class SinglesMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(5);
    options.matchEnd = MatchEndKind::Nothing;
    input = &engine.AddSubsystem(std::make_unique<InputSystem>());
    physics = &engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().Register(kMatchSceneIndex, "match", [this](Scene& s) {
      match = BuildSinglesMatchScene(s, options);
      landing = &match.shuttle->AddComponent<LandingRecorder>();
      for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(match.slot1), static_cast<CourtPlayerCore*>(match.slot2)})
        p->hitObserver = [this](const CourtPlayerCore& hitter, const HitOutcome& out) {
          hits.push_back({hitter.profile().slot, hitter.currentShot, hitter.targetX, out, Time::time});
        };
    });
  }

  // Against the computer at `level`, or two people when level < 0. Runs the first frame.
  void Start(int level) {
    BotMovementStatics::amIABot = level >= 0;
    BotMovementStatics::difficultyLevel = level < 0 ? 0 : level;
    PlayerMovementStatics::playerType = 10;
    engine.LoadSceneNow(kMatchSceneIndex);
    engine.RunFrame();
  }

  ScriptedInput& scripted() { return input->scripted(); }
  Rigidbody& shuttleBody() { return *match.shuttle->GetComponent<Rigidbody>(); }
  glm::vec3 ShuttleAt() const { return match.shuttle->transform.position(); }
  CharacterController& Controller(CourtPlayerCore& p) { return *p.object().GetComponent<CharacterController>(); }

  // Puts a body somewhere, as the referee does: a teleport.
  void Teleport(CourtPlayerCore& p, const glm::vec3& feet) {
    CharacterController& c = Controller(p);
    c.SetEnabled(false);
    p.transform().SetPosition(feet);
    c.SetEnabled(true);
  }
  // A live rally in which `lastHitter` hit last, with the shuttle at `at` moving at `velocity`.
  void LiveShuttle(const glm::vec3& at, const glm::vec3& velocity, const char* lastHitter = "Player2") {
    PointsStatics::gameStart = true;
    match.points->lastHitter = lastHitter;
    match.shuttle->SetActive(true);
    match.shuttle->transform.SetPosition(at);
    shuttleBody().SetVelocity(velocity);
  }
  // Runs until the shuttle touches something solid or `maxFrames` pass.
  bool FlyUntilLanded(int maxFrames = 600) {
    landing->Arm();
    return engine.RunUntil([this] { return landing->landed; }, maxFrames);
  }

  Engine engine;
  InputSystem* input = nullptr;
  PhysicsWorld* physics = nullptr;
  SinglesMatchOptions options;
  SinglesMatch match;
  LandingRecorder* landing = nullptr;
  std::vector<HitRecord> hits;  // every hit and serve, in order
};

}  // namespace rp::testing
