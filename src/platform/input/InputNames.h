#pragma once
// Names of keyboard keys and game-controller inputs as the bindings file writes them.
// The tables are our own (not SDL's name lookups) so that reading a bindings file never
// calls into SDL: headless runs leave SDL untouched.
#include <optional>
#include <string>
#include <string_view>

#include <SDL.h>

namespace rp {

// Key names follow the labels on a US keyboard: "A", "7", "Space", "Left", "Keypad 1",
// "Right Ctrl", "PageDown". Matching ignores case.
std::optional<SDL_Scancode> KeyFromName(std::string_view name);
std::string KeyName(SDL_Scancode key);

// A controller input that acts as a button: a real button, or a trigger pulled past half way.
struct PadButton {
  bool trigger = false;
  int code = 0;  // SDL_GameControllerButton, or SDL_GameControllerAxis when `trigger`
  friend bool operator==(const PadButton&, const PadButton&) = default;
};

// "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", and "lefttrigger", "righttrigger".
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);

// Stick and trigger axes: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<SDL_GameControllerAxis> PadAxisFromName(std::string_view name);
std::string PadAxisName(SDL_GameControllerAxis axis);

}  // namespace rp
