#pragma once
// Builds the two singles court players into a match scene from their scene data: each body
// (character controller, body collider tag, shot set), its three racquet zones as trigger
// boxes carried with the body, its thirteen aim markers and its home spot.
#include <string>

#include "players/PlayersData.h"

namespace rp {

class BotMovement;
class CourtPlayerCore;
class Object;
class PlayerMovement;
class Rigidbody;
class Scene;
class Transform;

struct SinglesPlayers {
  PlayerMovement* slot1 = nullptr;
  BotMovement* slot2 = nullptr;
  Object* slot1Body = nullptr;
  Object* slot2Body = nullptr;
};

// What the players need from the rest of the match scene.
struct SinglesPlayersWiring {
  Object* shuttleObject = nullptr;   // the shuttle (its transform and rigid body are used)
  std::string* lastHitter = nullptr; // Points.lastHitter
};

// Objects are named "PlayerMovement" and "BotMovement"; the markers are children of
// "PlayerMovement Targets" / "BotMovement Targets" named as in kTargetNames.
SinglesPlayers BuildSinglesPlayers(Scene& scene, const PlayersData& data, const SinglesPlayersWiring& wiring);

// The body alone onto `player` (any class): character controller, shot set, the three racquet
// zones, its class's rules, the stat tables, jump, gravity and swing speed, and the shuttle and
// Points.lastHitter from `wiring` where given. Leaves the body where it stands and makes no markers.
void BuildCourtPlayerFrame(Scene& scene, Object& body, CourtPlayerCore& player, const PlayersData& data,
                           const PlayerSlotData& slot, const CourtPlayerRules& rules,
                           const SinglesPlayersWiring& wiring);

// The frame, placed at its home spot, with its thirteen aim markers and its home spot.
void BuildCourtPlayerBody(Scene& scene, Object& body, CourtPlayerCore& player, const PlayersData& data,
                          const PlayerSlotData& slot, const CourtPlayerRules& rules,
                          const SinglesPlayersWiring& wiring);

}  // namespace rp
