/*
 * Builds the two-device online match on top of the ordinary match scene. The global match settings
 * are forced first, then the scene is built and its referee, shuttle and network link are handed
 * to the match object. The players are not made during the build: a factory is registered for each
 * of the two slots, and when called it makes the player, fits it out and passes it to the match.
 * The setup controller, the messages and the optional HUD come last. Leaving goes through one
 * function, whether the match or the HUD asks for it.
 */
#include "scenes/OnlineMatchScene.h"

#include <memory>
#include <string>

#include "menus/MainMenu.h"
#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "online/ServiceMatchLink.h"
#include "onlinematch/GameSetupController.h"
#include "onlinematch/NetworkedObjects.h"
#include "onlinematch/OnlineCourtPlayers.h"
#include "onlinematch/OnlineMatch.h"
#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "players/Autopilot.h"
#include "players/CourtPlayerCore.h"
#include "presentation/MatchHud.h"
#include "presentation/MatchPause.h"
#include "presentation/PhoneControls.h"
#include "presentation/Scoreboard.h"
#include "presentation/ServePrompt.h"
#include "presentation/ShotFeedback.h"
#include "scenes/CourtPlayerLook.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuWidgets.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {
namespace {

// Keeps the line of players current while people come and go.
class OnlinePlayersLine : public Component {
 public:
  Text* line = nullptr;
  const online::MatchLink* link = nullptr;  // the match's
  void OnFrame() override {
    // Looked up afresh each frame, so no pointer to a room is kept after the player has left it.
    const net::CurrentRoom* room = link ? link->currentRoom() : nullptr;
    if (!room) {
      line->text = "NOT IN A ROOM";
      return;
    }
    // The master plays red and comes first, also after it came back and joined last.
    std::string text;
    // With A (id 1) and B (id 2) in the room and 2 as master, this loop yields B and the next one
    // appends A, giving "B  VS  A". If the master is not in the list, the line starts with the
    // first other player and no leading VS.
    for (const net::RoomPlayer& p : room->players)
      if (p.id == room->master) text = p.name;
    for (const net::RoomPlayer& p : room->players)
      if (p.id != room->master) text += (text.empty() ? "" : "  VS  ") + p.name;
    line->text = text;
  }
};

// Both devices must play the same match: the online match is always singles of the default
// length, whatever this device's menus chose last.
void ConfigureOnlineMatch() {
  // These statics outlive a scene, so values from an earlier match would carry over; they are set
  // before the match scene is built.
  NetworkController::networkMode = true;
  PointsStatics::doublesOn = false;
  PointsStatics::pointsToWin = 0;
  PointsStatics::gamesToWin = 0;
  SinglePlayerCameraStatics::twoPlayerCam = false;
}

}  // namespace

// The connection is asked about after leaving the room and before the menu loads, so the lobby is
// requested only if the service is still ready at that point. networkMode is cleared here because
// it would otherwise stay on after the scene is gone.
void LeaveOnlineMatchToLobby() {
  OnlineService::Client().LeaveRoom();
  NetworkController::networkMode = false;
  OnlineService::SetOpenLobbyOnMenu(OnlineService::Client().IsConnectedAndReady());
  SceneManager::LoadScene(MainMenu::kMenuScene);
}

OnlineMatchScene BuildOnlineMatchScene(Scene& scene, const OnlineMatchOptions& options) {
  ConfigureOnlineMatch();
  OnlineMatchScene out;
  BuildMatchSceneEndingWith(scene, MatchEndKind::RoomReport);
  out.points = scene.FindComponent<Points>();
  Object* shuttle = scene.FindAny("Shuttle");
  // Everything below needs the referee; without it the caller gets a result whose match was not
  // filled in.
  if (!out.points) {
    Log::Error("online match: the match scene has no referee");
    return out;
  }
  // Shared because the player factories and the autopilot callback outlive this function; each
  // holds its own reference.
  auto data = std::make_shared<const PlayersData>(LoadPlayersData(DataPath("players.toml")));

  auto& objects = scene.CreateObject(OnlineMatchNames::kNetworkedObjects).AddComponent<online::NetworkedObjects>();
  auto& match = scene.CreateObject(OnlineMatchNames::kMatch).AddComponent<online::OnlineMatch>();
  // Both components and the players line store this as a plain pointer, so a link passed in must
  // outlive them.
  online::MatchLink* link = options.link ? options.link : &ServiceMatchLink();
  objects.link = link;
  match.link = link;
  if (options.clock) match.clock = options.clock;
  match.keepsSeat = options.keepsSeat;
  match.points = out.points;
  match.shuttle = shuttle;
  match.objects = &objects;
  match.leaveToLobby = [] { LeaveOnlineMatchToLobby(); };
  out.match = &match;

  Points* points = out.points;
  Scene* where = &scene;
  for (int slot = 1; slot <= 2; ++slot) {
    const std::string name = slot == 1 ? kOnlinePlayer1Template : kOnlinePlayer2Template;
    // The factory runs after this function may have returned, so slot, the pointers and looks are
    // copied in rather than read from options. The match is captured by reference, which refers to
    // the component itself and not to a local.
    objects.Register(online::TemplatePath(online::kTemplateFolder, name),
                     [=, &match, looks = options.looks](const glm::vec3& at, const glm::quat& rotation,
                                                        net::ClientId owner) -> Object* {
                       const OnlineCourtPlayer made = MakeOnlineCourtPlayer(*where, slot, at, *points, shuttle, *data);
                       // Stops before the match adopts a player that has no body.
                       if (!made.body) return nullptr;
                       made.body->transform.SetRotation(rotation);
                       // Reads the static at each call, so a camera switch during play is seen
                       // without rebuilding the player.
                       made.player->sideView = [] { return SinglePlayerCameraStatics::altCamera; };
                       if (looks) CourtPlayerLook::Attach(*made.player, data->sounds);
                       match.Adopt(slot, *made.player, owner);
                       // Both players' shots get their label; this device's own player its
                       // serve prompt (naming this device's keys: it plays input player 0).
                       if (ShotFeedback* labels = where->FindComponent<ShotFeedback>())
                         made.player->showShot = [labels](const CourtPlayerCore& hitter, const HitOutcome& outcome) {
                           labels->Show(hitter, outcome);
                         };
                       // The local slot is compared when the player is made, not when the factory
                       // is registered, so only this device's player joins the prompt's list.
                       if (ServePrompt* prompt = where->FindComponent<ServePrompt>();
                           prompt && slot == match.localSlot())
                         prompt->players.push_back(made.player);
                       return made.body;
                     });
  }
  if (options.autopilot) {
    const std::uint64_t seed = options.autopilotSeed;
    // No player exists yet, so the autopilot is attached from a callback that receives it. The
    // seed is copied, and holding data keeps the body values alive until then.
    match.onLocalPlayer = [where, shuttle, points, data, seed](CourtPlayerCore& own) {
      AttachAutopilot(*where, own, shuttle, &points->lastHitter, data->body, seed);
    };
  }

  auto& setup = scene.CreateObject(OnlineMatchNames::kSetup).AddComponent<online::GameSetupController>();
  setup.objects = &objects;
  setup.match = &match;

  // The online match's notices (waiting for the other device, the end) go on the message line.
  if (Scoreboard* board = Scoreboard::Of(*points))
    match.showMessage = [board](const std::string& message) { board->ShowMessage(message); };

  // Without the HUD there are no phone controls and no players line either, as both sit on its
  // canvas.
  if (options.hud) {
    MatchHudOptions look;
    look.energyBars = false;  // the online players have no energy
    look.pauseHint = "The match plays on - ESC or START closes";
    look.returnToMenu = [] { LeaveOnlineMatchToLobby(); };
    const MatchHud hud = AddMatchHud(scene, points, nullptr, nullptr, nullptr, nullptr, look);
    if (hud.pause) hud.pause->allowed = false;  // the other device plays on
    // A phone plays with the same on-screen stick and buttons as the local match.
    if (hud.canvas) {
      AddPhoneControls(scene, *hud.canvas, hud.menu, hud.menuButton);
      Text& players = widgets::MakeLabel(*hud.canvas, OnlineMatchNames::kPlayers, "", {0, -300}, {700, 40}, 24.0f);
      auto& line = hud.canvas->AddComponent<OnlinePlayersLine>();
      line.line = &players;
      // The same link as the match uses, so the names come from the same room even when options
      // supplied a link of its own.
      line.link = link;
    }
  }
  return out;
}

}  // namespace rp
