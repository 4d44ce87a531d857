#pragma once
// Process-wide switches that the engine and the game share.
namespace rp {

struct Application {
  // Frames per second the windowed frame loop holds; 0 or less means uncapped.
  static inline int targetFrameRate = 60;
  // 0 (cheapest) .. 3 (richest): shadows and detail.
  static inline int qualityLevel = 2;
  // No window, no sound device, simulated clock.
  static inline bool isHeadless = true;
  static inline bool quitRequested = false;
  // Whether the window has the keyboard focus (always true headless); kept by the engine.
  static inline bool hasFocus = true;
  // Process exit code once the loop stops.
  static inline int exitCode = 0;

  static void Quit(int code = 0) {
    quitRequested = true;
    exitCode = code;
  }
};

}  // namespace rp
