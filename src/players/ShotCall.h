#pragma once
// What a hit is called when the game shows it to the players, and how fast it left the racquet
// in real units: the court frame is a regulation court scaled by kUnitsPerMetre.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "players/Shot.h"

namespace rp {

// World units per metre of a real court (a regulation court scaled to the court frame's lines).
inline constexpr float kUnitsPerMetre = 1.336f;

// "SERVE", "CLEAR", "DRIVE", "DROP", and a drive struck overhead: "SMASH", or "JUMP SMASH" when
// the shuttle is above the jump-smash height.
std::string_view ShotCallName(ShotKind shot, int strokeState, float shuttleY);
// Speed of a launch velocity (units/s) in whole km/h.
int SpeedKmh(const glm::vec3& velocity);
// "SMASH  231 km/h".
std::string ShotCallText(ShotKind shot, int strokeState, float shuttleY, const glm::vec3& velocity);

}  // namespace rp
