#pragma once
// A match played again inside the running game, headless, from its recording (the instant
// replay films its rallies so). While it builds and runs its scene the scene builders leave
// out what only the live match has: its own recording, the autopilot's hands (the recorded
// input holds what they pressed), the career save at its end.
#include <functional>

namespace rp {

class SceneManager;

struct Resimulation {
  static inline bool running = false;
};

// Registers the scenes a match was built with (the game's own registration).
using SceneRegistration = std::function<void(SceneManager&)>;

}  // namespace rp
