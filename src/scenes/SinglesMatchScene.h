#pragma once
// The singles match scene: the court, shuttle and referee of the match scene plus the two
// singles court players hooked into the referee, and, for headless runs and demos, the
// autopilot playing slot 1 through the scripted input source.
#include <cstdint>
#include <string>

#include "players/PlayersData.h"
#include "scoring/MatchEndPolicy.h"

namespace rp {

class Autopilot;
class BotMovement;
class CourtPlayerCore;
class Object;
class PlayerMovement;
class Points;
class Scene;

struct SinglesMatchOptions {
  bool autopilot = false;
  std::uint64_t autopilotSeed = 1;
  // The figures and racquet sounds. Balancing and throughput runs leave them out: they change
  // nothing in play and posing the figures costs a third of a headless frame.
  bool looks = true;
  // What the referee does with the result (see MatchEndPolicy.h).
  MatchEndKind matchEnd = MatchEndKind::LocalCareer;
};

struct SinglesMatch {
  Points* points = nullptr;
  PlayerMovement* slot1 = nullptr;
  BotMovement* slot2 = nullptr;
  Object* shuttle = nullptr;
  Autopilot* autopilot = nullptr;
};

// Adds the two singles players to a scene that already holds the match scene's shuttle and
// referee, and links them into the referee.
SinglesMatch AddSinglesPlayers(Scene& scene, const PlayersData& data, bool looks = true);
// BuildMatchScene, then the players (data/players.toml), then the autopilot if asked.
SinglesMatch BuildSinglesMatchScene(Scene& scene, const SinglesMatchOptions& options);
// Adds the autopilot for slot 1, writing to the running engine's scripted input.
Autopilot& AddAutopilot(Scene& scene, const SinglesMatch& match, const PlayersData& data, std::uint64_t seed);
// The pieces of a loaded singles match scene.
SinglesMatch FindSinglesMatch(Scene& scene);

}  // namespace rp
