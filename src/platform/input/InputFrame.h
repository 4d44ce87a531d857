#pragma once
// One frame of the named actions every court player reads: per input player the two axes,
// the held buttons and the buttons pressed this frame. It is exactly what game code sees
// through Input, so recording it per frame and handing it back later repeats a match.
#include <array>

#include "platform/input/InputAction.h"

namespace rp {

struct PlayerInputFrame {
  std::array<float, kAxisCount> axes{};      // −1..1
  std::array<bool, kButtonCount> held{};
  std::array<bool, kButtonCount> down{};     // pressed this frame
};

using InputFrame = std::array<PlayerInputFrame, kInputPlayers>;

}  // namespace rp
