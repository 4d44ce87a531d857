#pragma once
// An online court in a headless engine with physics and input: the match scene's court,
// shuttle and referee, the online aim markers, and the two online players built by the
// online players' builder with networkMode set, so they find their scene objects by name.
// Either player can be made a passive remote copy, so the scripted presses on input player 0
// reach one player only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/online/NetworkBot.h"
#include "players/online/NetworkPlayer.h"
#include "players/online/OnlinePlayersBuilder.h"
#include "players/online/OnlineTestPlayers.h"
#include "scenes/MatchScene.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp::testing {

struct OnlineHit {
  int slot;
  ShotKind shot;
  bool gameStartAtLaunch;   // Points.gameStart when the shuttle's velocity was set
  glm::vec3 shuttleAt;      // where the shuttle was struck
  glm::vec3 velocity;
  int step;                 // physics step of the hit
};

// Counts physics steps (the scene's first component, so it steps before the players).
struct StepCounter : Component {
  int steps = 0;
  void OnFixedStep() override { ++steps; }
};

class OnlineMatchTest : public ::testing::Test {
 protected:
  enum class Local { NetworkPlayer, NetworkBot };

  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(7);
    input = &engine.AddSubsystem(std::make_unique<InputSystem>());
    physics = &engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().Register(kOnlineScene, "online court", [this](Scene& s) { Build(s); });
  }
  void TearDown() override { NetworkControllerStatics::networkMode = false; }

  // Loads the court with `local` driven by input player 0 and the other a passive copy,
  // and runs the first frame.
  void Start(Local localPlayer) {
    local = localPlayer;
    NetworkControllerStatics::networkMode = true;
    engine.LoadSceneNow(kOnlineScene);
    engine.RunFrame();
  }

  void Build(Scene& s) {
    counter = &s.CreateObject("StepCounter").AddComponent<StepCounter>();
    BuildMatchSceneEndingWith(s, MatchEndKind::Nothing);
    points = s.FindComponent<Points>();
    shuttle = s.FindAny("Shuttle");
    const PlayersData data = LoadPlayersData(DataPath("players.toml"));
    AddOnlineCourtMarkers(s, data);
    const auto passive = [] { return std::make_unique<PassiveController>(); };
    red = BuildOnlinePlayer(s, kNetworkPlayerTemplate, data, local == Local::NetworkPlayer ? nullptr : passive());
    blue = BuildOnlinePlayer(s, kNetworkBotTemplate, data, local == Local::NetworkBot ? nullptr : passive());
    LinkSinglesPlayer(*points, 1, *red.body);
    LinkSinglesPlayer(*points, 2, *blue.body);
    for (CourtPlayerCore* p : {red.core, blue.core})
      p->hitObserver = [this](const CourtPlayerCore& hitter, const HitOutcome& out) {
        hits.push_back({hitter.profile().slot, hitter.currentShot, PointsStatics::gameStart,
                        shuttle->transform.position(), out.velocity, counter->steps});
      };
  }

  NetworkPlayer& networkPlayer() { return *static_cast<NetworkPlayer*>(red.core); }
  NetworkBot& networkBot() { return *static_cast<NetworkBot*>(blue.core); }
  CourtPlayerCore& Player(Local which) { return which == Local::NetworkPlayer ? *red.core : *blue.core; }
  ScriptedInput& scripted() { return input->scripted(); }
  Rigidbody& shuttleBody() { return *shuttle->GetComponent<Rigidbody>(); }

  void Teleport(CourtPlayerCore& p, const glm::vec3& feet) {
    CharacterController& c = *p.object().GetComponent<CharacterController>();
    c.SetEnabled(false);
    p.transform().SetPosition(feet);
    c.SetEnabled(true);
  }
  // A live rally in which `lastHitter` hit last, the shuttle at rest at `at`.
  void LiveShuttleAt(const glm::vec3& at, const char* lastHitter) {
    PointsStatics::gameStart = true;
    points->lastHitter = lastHitter;
    shuttle->SetActive(true);
    shuttle->transform.SetPosition(at);
    shuttleBody().SetVelocity(glm::vec3(0.0f));
  }

  static constexpr int kOnlineScene = 3;
  Engine engine;
  InputSystem* input = nullptr;
  PhysicsWorld* physics = nullptr;
  Local local = Local::NetworkPlayer;
  StepCounter* counter = nullptr;
  Points* points = nullptr;
  Object* shuttle = nullptr;
  OnlinePlayer red, blue;
  std::vector<OnlineHit> hits;
};

}  // namespace rp::testing
