#pragma once
// The tags that scene objects carry for the shuttle's judgement: the racquet zones of each
// slot and the landing colliders. Tags outside these tables mean nothing to the shuttle.
#include <span>
#include <string_view>

#include "setup/Register.h"

namespace rp {

// A trigger volume carried by a court player: the shuttle inside it is hittable by `slot`
// with the stroke `strokeState` (0 overhead, 1 drive, 2 lift).
struct RacquetZone {
  std::string_view tag;
  int slot;
  int strokeState;
};

// Which rally flag a landing sets.
enum class LandingFlag { LandedIn, LandedIn2, LandedOut };

// A solid collider the shuttle can land on; `trainingLanded` is the drill's landing.
struct LandingZone {
  std::string_view tag;
  LandingFlag flag;
  DrillLanding trainingLanded;
};

// In the order the shuttle compares them: the first match wins.
std::span<const RacquetZone> RacquetZones();
std::span<const LandingZone> LandingZones();

// The first entry with the tag, or nullptr.
const RacquetZone* FindRacquetZone(std::string_view tag);
const LandingZone* FindLandingZone(std::string_view tag);

}  // namespace rp
