#pragma once
// The keyboard and game controller sources of an input system, added on first use. The event
// pump adds both when it connects to the input system; headless runs have neither.
#include "platform/input/sdl/GamepadInput.h"
#include "platform/input/sdl/KeyboardInput.h"

namespace rp {

class InputSystem;

KeyboardInput& KeyboardOf(InputSystem& input);
GamepadInput& GamepadsOf(InputSystem& input);
// A game controller plays as this input player of the running engine's input system now
// (false without one, or in a run with no controllers).
bool PlaysOnPad(int player);

}  // namespace rp
