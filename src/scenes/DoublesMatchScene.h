#pragma once
// The doubles match scene: the court, hall, shuttle and referee of the match scene plus the
// four doubles court players hooked into the referee and into each other (partner bodies,
// home markers, the formation spots of their half), an energy bar for each, and, for headless
// runs and demos, the autopilot on every slot a person plays.
#include <array>
#include <cstdint>
#include <vector>

#include "players/PlayersData.h"
#include "scoring/MatchEndPolicy.h"

namespace rp {

class Autopilot;
class DoublesPlayerCore;
class DubP1Move;
class DubP2Move;
class DubP3Move;
class DubP4Move;
class Object;
class Points;
class Scene;

struct DoublesMatchOptions {
  bool autopilot = false;
  std::uint64_t autopilotSeed = 1;
  bool looks = true;  // figures and racquet sounds (left out by balancing runs)
  // What the referee does with the result (see MatchEndPolicy.h).
  MatchEndKind matchEnd = MatchEndKind::LocalCareer;
  // A person's seat with no device (no pad for a pad-only seat) is played by the computer
  // until one arrives. Off where the autopilot or a test's script plays every seat.
  bool seatStandIns = false;
};

struct DoublesMatch {
  Points* points = nullptr;
  Object* shuttle = nullptr;
  DubP1Move* slot1 = nullptr;
  DubP2Move* slot2 = nullptr;
  DubP3Move* slot3 = nullptr;
  DubP4Move* slot4 = nullptr;
  std::array<DoublesPlayerCore*, 4> bySlot{};  // slot 1 at index 0
  std::vector<Autopilot*> autopilots;
};

// Adds the four players to a scene that already holds the match scene's shuttle, referee,
// home markers and formation spots, and links them into the referee.
DoublesMatch AddDoublesPlayers(Scene& scene, const PlayersData& data, bool looks = true);
// BuildMatchScene, then the players (data/players.toml), the HUD, and the autopilots if asked.
DoublesMatch BuildDoublesMatchScene(Scene& scene, const DoublesMatchOptions& options);
// The pieces of a loaded doubles match scene.
DoublesMatch FindDoublesMatch(Scene& scene);

}  // namespace rp
