/*
 * Assembles a singles match in layers: the match scene, the two players, the HUD and phone
 * controls, then the autopilot if asked for. A SinglesMatch of plain pointers carries the pieces
 * from one layer to the next. The order matters, because adding players starts by looking up the
 * referee and shuttle, and the HUD and autopilot take the players' pointers.
 */
#include "scenes/SinglesMatchScene.h"

#include "menus/MainMenu.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody.h"
#include "players/Autopilot.h"
#include "players/BotMovement.h"
#include "players/PlayerMovement.h"
#include "players/SinglesPlayersBuilder.h"
#include "presentation/MatchHud.h"
#include "presentation/PhoneControls.h"
#include "scenes/CourtPlayerLook.h"
#include "scenes/MatchScene.h"
#include "scenes/PhoneBanner.h"
#include "scoring/CourtPlayerLinks.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {

SinglesMatch AddSinglesPlayers(Scene& scene, const PlayersData& data, bool looks) {
  SinglesMatch match = FindSinglesMatch(scene);
  // Without a referee or shuttle nothing is added, and the result holds just what the lookup
  // found, so callers have to check the slots before using them.
  if (!match.points || !match.shuttle) {
    Log::Error("singles players: the scene has no referee or shuttle; players not added");
    return match;
  }
  SinglesPlayersWiring wiring;
  wiring.shuttleObject = match.shuttle;
  // Passes the address of the referee's own field rather than its value, so both sides work on one
  // variable and the referee has to outlive that use.
  wiring.lastHitter = &match.points->lastHitter;
  const SinglesPlayers players = BuildSinglesPlayers(scene, data, wiring);
  // The flag is read at each call, so a camera switch during the match is noticed. The casts give
  // the two different slot types one common type for the list.
  for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(players.slot1), static_cast<CourtPlayerCore*>(players.slot2)})
    p->sideView = [] { return SinglePlayerCameraStatics::altCamera; };
  if (looks)
    for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(players.slot1), static_cast<CourtPlayerCore*>(players.slot2)})
      CourtPlayerLook::Attach(*p, data.sounds);
  LinkSinglesPlayer(*match.points, 1, *players.slot1Body);
  LinkSinglesPlayer(*match.points, 2, *players.slot2Body);
  match.slot1 = players.slot1;
  match.slot2 = players.slot2;
  return match;
}

// Needs a non-null slot1, which is dereferenced unchecked; a null referee or slot2 is tolerated.
Autopilot& AddAutopilot(Scene& scene, const SinglesMatch& match, const PlayersData& data, std::uint64_t seed) {
  Autopilot& pilot = AttachAutopilot(scene, *match.slot1, match.shuttle,
                                     match.points ? &match.points->lastHitter : nullptr, data.body, seed);
  if (match.slot2) pilot.opponent = &match.slot2->transform();
  return pilot;
}

SinglesMatch BuildSinglesMatchScene(Scene& scene, const SinglesMatchOptions& options) {
  BuildMatchSceneEndingWith(scene, options.matchEnd);
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  SinglesMatch match = AddSinglesPlayers(scene, data, options.looks);
  const MatchHud hud = AddMatchHud(scene, match.points, match.slot1, match.slot2);
  if (hud.gameMenu && hud.gameMenu->adObject) FillInMatchAdvert(scene, *hud.gameMenu->adObject);
  if (hud.canvas) AddPhoneControls(scene, *hud.canvas, hud.menu, hud.menuButton);
  // The slot1 check covers the case where AddSinglesPlayers gave up, since AddAutopilot would
  // dereference null.
  if (options.autopilot && match.slot1) match.autopilot = &AddAutopilot(scene, match, data, options.autopilotSeed);
  return match;
}

// The slots are told apart by component type, the player's movement for slot 1 and the bot's for
// slot 2, while the shuttle is found by its object name.
SinglesMatch FindSinglesMatch(Scene& scene) {
  SinglesMatch match;
  match.points = scene.FindComponent<Points>();
  match.shuttle = scene.FindAny("Shuttle");
  match.slot1 = scene.FindComponent<PlayerMovement>();
  match.slot2 = scene.FindComponent<BotMovement>();
  match.autopilot = scene.FindComponent<Autopilot>();
  return match;
}

}  // namespace rp
