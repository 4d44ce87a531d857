#pragma once
// A match scene cut down to what the referee touches: the Points object with the followers
// the match scene gives it, ten service boxes and four home points at distinct spots, singles
// and doubles bodies with controllers, the home markers, the shuttle, the referee signals and
// both sets of bounds. Scene 0 is an
// empty stand-in for the main menu. The stores point at a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "progression/SaveSystem.h"
#include "presentation/CrowdCheer.h"
#include "presentation/RefereeSignals.h"
#include "scenes/MatchScene.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/TempFolder.h"
#include "presentation/Scoreboard.h"

namespace rp::testing {

inline glm::vec3 BoxSpot(int index) { return {10.0f + index, 0.0f, 0.5f * index}; }
inline glm::vec3 HomeSpot(bool red, int index) { return {red ? -30.0f - index : 30.0f + index, 0.0f, 2.0f}; }

class PointsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(11);
    engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().Register(1, "match", [this](Scene& s) { Build(s); });
  }

  // Builds and starts the scene (the referee's start runs in the first frame).
  void StartMatch(bool withPlayers = true) {
    withPlayers_ = withPlayers;
    engine.LoadSceneNow(1);
    engine.RunFrame();
  }

  Object& Body(Scene& s, const std::string& name) {
    Object& body = s.CreateObject(name, "Player");
    body.AddComponent<CharacterController>();
    return body;
  }

  void Build(Scene& s) {
    Object& referee = s.CreateObject("Points");
    points = &referee.AddComponent<Points>();
    Points& p = *points;
    // As the match scene against the computer does, unless a test brings its own.
    p.matchEnd = matchEnd ? std::move(matchEnd) : MakeMatchEndPolicy(MatchEndKind::LocalCareer);
    p.shuttle = &s.CreateObject("Shuttle", "Shuttle");
    Object& refLeft = s.CreateObject("RefLeft");
    Object& refRight = s.CreateObject("RefRight");
    refLeft.SetActive(false);
    refRight.SetActive(false);
    // The followers the match scene gives its referee: scoreboard, signals, crowd, menu.
    followers = AddRefereeFollowers(s, p, {&refLeft, &refRight, umpireCall, gameStartCheer});
    p.singlesBounds = &s.CreateObject("SinglesBounds");
    p.doublesBounds = &s.CreateObject("DoublesBounds");
    for (int i = 0; i < 10; ++i) {
      Object& box = s.CreateObject("ServiceBox" + std::to_string(i));
      box.transform.SetPosition(BoxSpot(i));
      p.serviceBoxes.push_back(&box.transform);
    }
    for (int i = 0; i < 2; ++i) {
      Object& red = s.CreateObject("RedServicePoint" + std::to_string(i));
      red.transform.SetPosition(HomeSpot(true, i));
      p.redServicePoints.push_back(&red.transform);
      Object& blue = s.CreateObject("BlueServicePoint" + std::to_string(i));
      blue.transform.SetPosition(HomeSpot(false, i));
      p.blueServicePoints.push_back(&blue.transform);
    }
    p.doubP2Pos = &s.CreateObject("DoubP2Home").transform;
    p.doubP3Pos = &s.CreateObject("DoubP3Home").transform;
    p.doubP4Pos = &s.CreateObject("DoubP4Home").transform;
    if (!withPlayers_) return;
    LinkSinglesPlayer(p, 1, Body(s, "PlayerMovement"));
    LinkSinglesPlayer(p, 2, Body(s, "BotMovement"));
    for (int slot = 1; slot <= 4; ++slot) LinkDoublesPlayer(p, slot, Body(s, "DubP" + std::to_string(slot) + "Move"));
  }

  // One rally that ends by a landing for `winner`; the referee judges it in that frame.
  void WinRally(Side winner, const char* lastHitter = nullptr) {
    points->lastHitter = lastHitter ? lastHitter : (winner == Side::Red ? "Player1" : "Player2");
    points->shuttle->SetActive(true);
    PointsStatics::gameStart = true;
    (winner == Side::Red ? PointsStatics::landedIn : PointsStatics::landedIn2) = true;
    engine.RunFrame();
  }
  // Raises the scores together to red-blue (never a lead of two on the way).
  void PlayTo(int red, int blue) {
    while (points->redScore() < red || points->blueScore() < blue) {
      const bool redNext =
          points->redScore() < red && (points->redScore() <= points->blueScore() || points->blueScore() >= blue);
      WinRally(redNext ? Side::Red : Side::Blue);
    }
  }

  glm::vec3 At(Transform* t) const { return t->position(); }

  bool saved() const { return std::filesystem::exists(sandbox.data() / SaveSystem::kFileName); }

  rp::test::StoreSandbox sandbox;
  Engine engine;
  Points* points = nullptr;
  RefereeFollowers followers;
  const Scoreboard& board() const { return *followers.scoreboard; }
  // Handed to the referee when the scene is built; empty: the local career.
  std::unique_ptr<MatchEndPolicy> matchEnd;
  // Half a second of silence each: long enough to tell a call that was just made.
  ClipPtr umpireCall = AudioClip::FromFloat("umpire", std::vector<float>(4000, 0.0f), 8000);
  ClipPtr gameStartCheer = AudioClip::FromFloat("cheer", std::vector<float>(4000, 0.0f), 8000);

 private:
  bool withPlayers_ = true;
};

}  // namespace rp::testing
