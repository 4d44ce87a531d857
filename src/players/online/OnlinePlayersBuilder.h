#pragma once
// Puts the online match's court players on a court that already stands (the court kit with
// its shuttle, and the referee on an object named "Points").
//
// The online scene, per device:
//
//   NetworkControllerStatics::networkMode = true;        // NetworkController::networkMode
//   AddOnlineCourtMarkers(scene, data);                 // once: the 26 named aim markers
//                                                       // and "Base Position"
//   OnlinePlayer red = BuildOnlinePlayer(scene, kNetworkPlayerTemplate, data, nullptr, wiring);
//   OnlinePlayer blue = BuildOnlinePlayer(scene, kNetworkBotTemplate, data, nullptr, wiring);
//   LinkSinglesPlayer(points, 1, *red.body);  // the referee's teleports
//   LinkSinglesPlayer(points, 2, *blue.body);
//
// and the match then hands each player the controller of its device's side, local or remote
// (src/onlinematch/OnlineCourtPlayers.cpp, OnlineMatch.cpp). With networkMode true each player
// finds the shuttle, Points.lastHitter, "Base Position" (slot 2) and its 13 markers by name
// when it starts (OnlineSceneLookup.h); with it false it keeps what `wiring` gave it.
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "players/PlayersData.h"
#include "players/SinglesPlayersBuilder.h"

namespace rp {

class CourtPlayerController;
class CourtPlayerCore;
class Object;

// Resource paths of the two templates: folder and name.
inline constexpr std::string_view kOnlineTemplateFolder = "NetsynPrefabs";
inline constexpr std::string_view kNetworkPlayerTemplate = "NetsynPlayer1";  // NetworkPlayer, slot 1
inline constexpr std::string_view kNetworkBotTemplate = "NetsynPlayer2";     // NetworkBot, slot 2

struct OnlinePlayer {
  Object* body = nullptr;           // named by its template, tagged with its body tag
  CourtPlayerCore* core = nullptr;  // a NetworkPlayer or a NetworkBot
};

// Builds the body of `templateName` ("NetsynPlayer1" or "NetsynPlayer2") at its spawn point
// ((-5, 0.8, 0) for slot 1, (5, 0.8, 0) for slot 2, identity rotation):
// its class, character controller, shot set, racquet zones and rule table from `data`.
// `controller` drives it; nullptr keeps the class's own (a person on its input player: 0 for
// slot 1, and 0 for slot 2 in an online scene). Call before the player starts. An unknown name
// is logged and builds nothing (both fields nullptr).
OnlinePlayer BuildOnlinePlayer(Scene& scene, std::string_view templateName, const PlayersData& data,
                               std::unique_ptr<CourtPlayerController> controller = nullptr,
                               const SinglesPlayersWiring& wiring = {});

// The objects the online players find by name: the 13 markers of each player with "p" (slot
// 1, on the Blue half) or "b" (slot 2, on the Red half) appended, placed from data's
// networkPlayer / networkBot targets, under "OnlineTargets", and "Base Position" at
// networkBot's home spot. Builds nothing a second time.
void AddOnlineCourtMarkers(Scene& scene, const PlayersData& data);

}  // namespace rp
