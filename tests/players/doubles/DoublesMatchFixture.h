#pragma once
// The real doubles match scene in a headless engine with physics and input: the court, the
// shuttle, the referee and the four doubles players from the shipped data, in one of the
// three doubles modes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/ComputerController.h"
#include "scenes/DoublesMatchScene.h"
#include "players/doubles/DoublesPartners.h"
#include "players/doubles/DubP1Move.h"
#include "scenes/MatchScene.h"
#include "scoring/Points.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp::testing {

class DoublesMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(11);
    input = &engine.AddSubsystem(std::make_unique<InputSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().Register(kMatchSceneIndex, "match", [this](Scene& s) {
      DoublesMatchOptions options;
      options.looks = false;
      options.matchEnd = MatchEndKind::Nothing;
      match = BuildDoublesMatchScene(s, options);
    });
  }

  // The menu's way into the mode, then the match's first frame.
  void Start(DoublesMode mode, int difficulty = 0) {
    ChooseDoublesMode(mode, difficulty);
    engine.LoadSceneNow(kMatchSceneIndex);
    engine.RunFrame();
  }

  DoublesPlayerCore& Slot(int slot) { return *match.bySlot[static_cast<size_t>(slot - 1)]; }
  ComputerController& Computer(int slot) {
    EXPECT_TRUE(Slot(slot).ComputerPlays()) << "slot " << slot;
    return static_cast<ComputerController&>(Slot(slot).controller());
  }
  void Teleport(CourtPlayerCore& p, const glm::vec3& feet) {
    auto& c = *p.object().GetComponent<CharacterController>();
    c.SetEnabled(false);
    p.transform().SetPosition(feet);
    c.SetEnabled(true);
  }
  // A live rally with the shuttle at `at` (at rest), `lastHitter` having hit last.
  void LiveShuttle(const glm::vec3& at, const char* lastHitter) {
    PointsStatics::gameStart = true;
    match.points->lastHitter = lastHitter;
    match.shuttle->SetActive(true);
    match.shuttle->transform.SetPosition(at);
    match.shuttle->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  }

  Engine engine;
  InputSystem* input = nullptr;
  DoublesMatch match;
};

}  // namespace rp::testing
