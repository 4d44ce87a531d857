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
// The running engine's keyboard binds a serve key for this input player (false in runs with
// no keyboard, and for the pad-only players of the shipped bindings).
bool PlaysOnKeyboard(int player);
// Game controllers open now in the running engine (0 in a run with no controllers).
int ConnectedPads();

}  // namespace rp
