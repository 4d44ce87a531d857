/*
 * Turns a hit into the text shown to players: the call comes from shot kind, stroke zone and
 * shuttle height, the speed from the launch velocity.
 */
#include "players/ShotCall.h"

#include <cmath>

#include "players/ShotModel.h"

namespace rp {

std::string_view ShotCallName(ShotKind shot, int strokeState, float shuttleY) {
  switch (shot) {
    case ShotKind::ShortServe:
    case ShotKind::LongServe: return "SERVE";
    case ShotKind::Clear: return "CLEAR";
    case ShotKind::Drop: return "DROP";
    case ShotKind::Drive:
      // The hit resolution turns an overhead drive into a smash, a steeper one from high up.
      if (strokeState == kOverhead) return shuttleY > kHighShuttle ? "JUMP SMASH" : "SMASH";
      return "DRIVE";
  }
  return "";
}

int SpeedKmh(const glm::vec3& velocity) {
  const float unitsPerSecond = glm::length(velocity);
  // A NaN or infinite length has no integer value to round to, so it reads as 0.
  if (!std::isfinite(unitsPerSecond)) return 0;
  // For example, 13.36 units/s is 10 m/s, which shows as 36.
  return static_cast<int>(std::lround(unitsPerSecond / kUnitsPerMetre * 3.6f));
}

std::string ShotCallText(ShotKind shot, int strokeState, float shuttleY, const glm::vec3& velocity) {
  return std::string(ShotCallName(shot, strokeState, shuttleY)) + "  " + std::to_string(SpeedKmh(velocity)) + " km/h";
}

}  // namespace rp
