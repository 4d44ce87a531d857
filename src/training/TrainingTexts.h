#pragma once
// What the training drills write on screen, and the two numbers they turn into text.
#include <optional>
#include <string>
#include <string_view>

#include "setup/Register.h"

namespace rp {

struct TrainingTexts {
  static constexpr std::string_view kFootworkOpening = "Collect the cubes! Make sure to return to base position!";
  static constexpr std::string_view kRacquetOpening = "Return the shots - keep them in!";
  static constexpr std::string_view kNiceShot = "Nice shot!";
  static constexpr std::string_view kGetToShuttle = "Get to the shuttle!";
  static constexpr std::string_view kPositionBetter = "Position yourself better!";
  static constexpr std::string_view kGo = "GO!";
};

// The footwork clock's label: fixed steps left over 60, to the nearest whole number with an
// exact half going to the even neighbour ("30" just after the start, "0" at the end).
std::string ClockText(float stepsLeft);
// "Nice job! 70 points!"
std::string FootworkResult(int points);
// The racquet drill's message for a landing code (0 the coach's half, 1 the player's half,
// 2 outside the court); nothing for the other codes.
std::optional<std::string_view> LandingMessage(DrillLanding landed);

}  // namespace rp
