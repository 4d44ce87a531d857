/*
 * Assembles a singles match in a scene and can find its parts again later. BuildSinglesMatchScene
 * builds the court scene, loads the player data, adds both players and the HUD, and on request an
 * autopilot that plays slot 1 through scripted input. The players are wired to the referee and
 * shuttle, so those must be in the scene before AddSinglesPlayers runs. A null member of
 * SinglesMatch marks a missing part.
 */
#include "players/SinglesMatchScene.h"

#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "players/Autopilot.h"
#include "players/BotMovement.h"
#include "players/CourtPlayerLook.h"
#include "players/PlayerMovement.h"
#include "players/SinglesPlayersBuilder.h"
#include "presentation/MatchHud.h"
#include "scenes/MatchScene.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {

SinglesMatch AddSinglesPlayers(Scene& scene, const PlayersData& data, bool looks) {
  SinglesMatch match = FindSinglesMatch(scene);
  if (!match.points || !match.shuttle) {
    Log::Error("singles players: the scene has no referee or shuttle; players not added");
    // The partly filled match goes back to the caller, who must test its members before use.
    return match;
  }
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = match.shuttle;
  // This is the address of the referee's own field, not a copy, so Points must stay alive while
  // the players use it.
  wiring.lastHitter = &match.points->lastHitter;
  const SinglesPlayers players = BuildSinglesPlayers(scene, data, wiring);
  for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(players.slot1), static_cast<CourtPlayerCore*>(players.slot2)})
    p->sideView = [] { return SinglePlayerCameraStatics::altCamera; };
  if (looks)
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(players.slot1), static_cast<CourtPlayerCore*>(players.slot2)})
      CourtPlayerLook::Attach(*p, data.sounds);
  LinkSinglesPlayer(*match.points, 1, *players.slot1Body);
  LinkSinglesPlayer(*match.points, 2, *players.slot2Body);
  // The match was searched for before the players were built, so its slots are filled in by hand.
  match.slot1 = players.slot1;
  match.slot2 = players.slot2;
  return match;
}

Autopilot& AddAutopilot(Scene& scene, const SinglesMatch& match, const PlayersData& data, std::uint64_t seed) {
  auto& pilot = scene.CreateObject("Autopilot").AddComponent<Autopilot>();
  pilot.player = match.slot1;
  // Without a shuttle or referee the pilot is still created, with those links left at their
  // defaults.
  if (match.shuttle) {
    pilot.shuttle = &match.shuttle->transform;
    pilot.shuttleBody = match.shuttle->GetComponent<Rigidbody>();
  }
  if (match.points) pilot.lastHitter = &match.points->lastHitter;
  pilot.body = data.body;
  pilot.seed = seed;
  pilot.sideView = SinglePlayerCameraStatics::altCamera;
  // Through the scripted source, as a keyboard would: the player reads the same actions.
  pilot.output.setAxis = [](int player, std::string_view action, float value) {
    // Engine and input system are looked up on each call, and the input is dropped when either is
    // absent.
    if (auto* input = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr)
      input->scripted().SetAxis(player, action, value);
  };
  pilot.output.press = [](int player, std::string_view action) {
    if (auto* input = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr)
      input->scripted().Press(player, action);
  };
  return pilot;
}

SinglesMatch BuildSinglesMatchScene(Scene& scene, const SinglesMatchOptions& options) {
  // Must run first: AddSinglesPlayers searches the scene for the referee and shuttle.
  BuildMatchScene(scene);
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  SinglesMatch match = AddSinglesPlayers(scene, data, options.looks);
  AddMatchHud(scene, match.points, match.slot1, match.slot2);
  // A null slot 1, as when the players could not be added, leaves the match without an autopilot.
  if (options.autopilot && match.slot1) match.autopilot = &AddAutopilot(scene, match, data, options.autopilotSeed);
  return match;
}

SinglesMatch FindSinglesMatch(Scene& scene) {
  SinglesMatch match;
  match.points = scene.FindComponent<Points>();
  match.shuttle = scene.FindAny("Shuttle");
  // The slots are told apart by component class, not by object name.
  match.slot1 = scene.FindComponent<PlayerMovement>();
  match.slot2 = scene.FindComponent<BotMovement>();
  match.autopilot = scene.FindComponent<Autopilot>();
  return match;
}

}  // namespace rp
