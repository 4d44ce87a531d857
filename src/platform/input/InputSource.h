#pragma once
// One provider of input (keyboard, game controllers, scripted input, on-screen sticks).
// The input system asks every source once per frame for its view of each input player
// and combines them: on each axis the largest magnitude wins, buttons are OR-ed.
#include <array>

#include "platform/input/InputAction.h"

// The platform event as the window layer reads it; sources that do not read events never
// need its definition.
union SDL_Event;

namespace rp {

struct InputBindings;

// What one source reports for one input player in one frame.
struct ActionSample {
  // −1..1 per axis (values outside are clamped by the input system).
  std::array<float, kAxisCount> axes{};
  // Down at the moment of sampling.
  std::array<bool, kButtonCount> held{};
  // Went down at least once since the previous Collect, even if already released again:
  // a tap shorter than a frame still counts as one press.
  std::array<bool, kButtonCount> pressed{};

  float& axis(Action action) { return axes[AxisIndex(action)]; }
  bool& heldButton(Action action) { return held[ButtonIndex(action)]; }
  bool& pressedButton(Action action) { return pressed[ButtonIndex(action)]; }
};

using FrameSample = std::array<ActionSample, kInputPlayers>;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Every platform event the event pump delivers, before the frame's Collect.
  virtual void HandleEvent(const SDL_Event&) {}
  // New key and controller bindings (on AddSource and on every LoadBindings).
  virtual void ApplyBindings(const InputBindings&) {}
  // Once per frame: fills in this source's state for the players it drives. Every entry of
  // `frame` starts zeroed. A source forgets its latched presses once they are collected.
  virtual void Collect(FrameSample& frame) = 0;
};

}  // namespace rp
