/*
 * Turns the training drills' clock, score and landing state into on-screen text, keeping no state
 * of its own.
 */
#include "training/TrainingTexts.h"

#include <cmath>

namespace rp {

// 1770 steps are 29.5 and show "30"; 1710 are 28.5 and show "28".
std::string ClockText(float stepsLeft) {
  // nearbyint rounds half to even in the default rounding mode.
  const double seconds = std::nearbyint(static_cast<double>(stepsLeft) / 60.0);
  // The integer cast keeps "30" from printing as "30.000000".
  return std::to_string(static_cast<long long>(seconds));
}

std::string FootworkResult(int points) { return "Nice job! " + std::to_string(points) + " points!"; }

std::optional<std::string_view> LandingMessage(DrillLanding landed) {
  switch (landed) {
    case DrillLanding::CoachHalf: return TrainingTexts::kNiceShot;
    case DrillLanding::PlayerHalf: return TrainingTexts::kGetToShuttle;
    case DrillLanding::OutsideCourt: return TrainingTexts::kPositionBetter;
    default: return std::nullopt;
  }
}

}  // namespace rp
