#pragma once
// Frame time as the game code sees it. Written only by the engine's frame loop.
#include <cstdint>

namespace rp {

struct Time {
  // Seconds of the current frame, clamped to 0.1 s; inside a fixed step it is the step.
  static inline float deltaTime = 0.0f;
  // Seconds per physics step.
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  // Game seconds since the engine started (scaled by timeScale).
  static inline double time = 0.0;
  // Wall-clock seconds since the engine started (simulated in headless runs).
  static inline double unscaledTime = 0.0;
  static inline float timeScale = 1.0f;
  static inline std::uint64_t frameCount = 0;
  // True while fixed steps run, so deltaTime means fixedDeltaTime there.
  static inline bool inFixedStep = false;
  // Whether game time stood still when this frame began (timeScale 0). Read for the whole
  // frame, so a pause asked for in the middle of a frame takes hold from the next one and
  // every frame is either wholly still or wholly running, as a replay plays it back.
  static inline bool frameStill = false;

  // Game time stands still (a paused match): no step runs, no game-time wait ends, and the
  // court players neither read their buttons nor move.
  static bool standsStill() { return frameStill; }

  static void Reset() {
    deltaTime = 0.0f;
    fixedDeltaTime = 1.0f / 60.0f;
    time = 0.0;
    unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedStep = false;
    frameStill = false;
  }
};

}  // namespace rp
