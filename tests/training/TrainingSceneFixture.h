#pragma once
// The real training scene in a headless engine with physics and input, built from the shipped
// data without its looks. Tests drive the training player through the scripted input source;
// the menu scene is a stand-in that records that it was loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerCore.h"
#include "scenes/TrainingScene.h"
#include "menus/MainMenu.h"
#include "setup/Register.h"
#include "training/Coach.h"
#include "training/PlayerMovementTrain.h"
#include "training/TrainingS.h"

namespace rp::testing {

struct DrillHit {
  int slot;
  ShotKind shot;
  int targetX;
  int feed;  // the controller's feed count at the hit
  glm::vec3 aimPoint;
  glm::vec3 target;
};

class TrainingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(11);
    input = &engine.AddSubsystem(std::make_unique<InputSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(MainMenu::kMenuScene, "menu stand-in", [this](Scene& s) {
      menuLoadedAt = Time::unscaledTime;
      s.CreateObject("Menu");
    });
    engine.scenes().Register(kTrainingSceneIndex, "training", [this](Scene& s) {
      scene = BuildTrainingScene(s, options);
      for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(scene.player), static_cast<CourtPlayerCore*>(scene.coach)})
        p->hitObserver = [this](const CourtPlayerCore& hitter, const HitOutcome& out) {
          hits.push_back({hitter.profile().slot, hitter.currentShot, hitter.targetX, scene.training->feeds(),
                          out.aimPoint, hitter.targets[static_cast<size_t>(hitter.targetX)]->position()});
        };
      scene.training->onMessage = [this](const std::string& m) { messages.push_back(m); };
    });
  }

  // Loads the drill ("move" or "racquet") and runs its first frame.
  void Start(const char* drill) {
    TrainingSStatics::trainingType = drill;
    engine.LoadSceneNow(kTrainingSceneIndex);
    engine.RunFrame();
  }
  // A fresh start of the scene for the next case of a table: the shared values back to their
  // application-start values and nothing recorded.
  void Restart() {
    ResetRegisterForTests();
    hits.clear();
    messages.clear();
    menuLoadedAt = -1.0;
  }
  // Distance from the ready spot along the floor (the body settles onto the floor below it).
  float FromReadySpot() const {
    const glm::vec3 d = PlayerAt() - ReadySpot();
    return glm::length(glm::vec2(d.x, d.z));
  }
  // Runs frames until the simulated clock has moved on by `seconds`.
  void RunFor(double seconds) {
    const double until = Time::unscaledTime + seconds;
    engine.RunUntil([until] { return Time::unscaledTime >= until - 1e-9; }, static_cast<int>(seconds * 60.0) + 5);
  }
  ScriptedInput& scripted() { return input->scripted(); }
  glm::vec3 PlayerAt() const { return scene.player->transform().position(); }
  glm::vec3 ReadySpot() const { return scene.player->targets[PlayerMovementTrain::kReadySpot]->position(); }
  void Teleport(CourtPlayerCore& p, const glm::vec3& feet) {
    CharacterController& c = *p.object().GetComponent<CharacterController>();
    c.SetEnabled(false);
    p.transform().SetPosition(feet);
    c.SetEnabled(true);
  }
  std::vector<Object*> Cubes() const {
    std::vector<Object*> out;
    for (Object* c : scene.cubes->children())
      if (!c->destroyed()) out.push_back(c);
    return out;
  }

  Engine engine;
  InputSystem* input = nullptr;
  TrainingSceneOptions options{.autopilot = false, .autopilotSeed = 1, .looks = false};
  TrainingScene scene;
  std::vector<DrillHit> hits;
  std::vector<std::string> messages;
  double menuLoadedAt = -1.0;
};

}  // namespace rp::testing
