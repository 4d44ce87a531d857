#pragma once
// Scene 3, the online match: the singles court, hall and referee, the rooms service's
// networked objects with the two online player templates, the online match that keeps the
// devices in step (onlinematch/OnlineMatch.h) and the setup that makes this device's player.
// The HUD shows the score and the in-match menu, whose RETURN TO MENU leaves the room for the
// lobby; a line at the top names the two players. The match never pauses and changes no saved
// progression.
#include <cstdint>
#include <functional>

namespace rp {

class Points;
class Scene;
namespace online {
class MatchLink;
class OnlineMatch;
}

struct OnlineMatchNames {
  static constexpr const char* kPlayers = "OnlineMatchPlayers";
  static constexpr const char* kMatch = "OnlineMatch";
  static constexpr const char* kSetup = "GameSetupController";
  static constexpr const char* kNetworkedObjects = "NetworkedObjects";
};

struct OnlineMatchOptions {
  bool autopilot = false;  // the autopilot plays this device's player (headless runs, demos)
  std::uint64_t autopilotSeed = 1;
  bool looks = true;  // figures and racquet sounds
  bool hud = true;
  // The network the match talks through; unset: the game's connection to the rooms service.
  online::MatchLink* link = nullptr;
  // The clock the match measures network times on (s); unset: the steady wall clock.
  std::function<double()> clock;
  // False for a match played again from its replay (OnlineMatch::keepsSeat).
  bool keepsSeat = true;
};

struct OnlineMatchScene {
  Points* points = nullptr;
  online::OnlineMatch* match = nullptr;
};

OnlineMatchScene BuildOnlineMatchScene(Scene& scene, const OnlineMatchOptions& options = {});

// Leaves the room and loads the main menu, which opens on the lobby.
void LeaveOnlineMatchToLobby();

}  // namespace rp
