#pragma once
// The sports hall around the match court: the floor beyond the court, the run-off area, the
// walls with their coloured bands, the ceiling with its light panels, the advertising boards
// and four stands full of spectators (each a simple figure with SpectatorJump). Everything is
// seen from both match views: behind either baseline and from the side.
//
// World units in the court frame (x along the court, y up, z across, net at x = 0).
#include <cstddef>

namespace rp {

class Scene;
class Object;

struct MatchHallSize {
  static constexpr float kHalfX = 25.0f;   // end walls at x = ±
  static constexpr float kHalfZ = 17.0f;   // side walls at z = ±
  static constexpr float kHeight = 13.0f;  // ceiling
  static constexpr float kRunOffX = 12.0f;  // run-off floor reaches x = ± (court back line 8.95)
  static constexpr float kRunOffZ = 7.0f;   // and z = ± (doubles side line 4.07)
};

struct MatchHallParts {
  Object* root = nullptr;
  std::size_t spectators = 0;
};

MatchHallParts BuildMatchHall(Scene& scene);

}  // namespace rp
