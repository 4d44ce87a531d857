#pragma once
// Names of keyboard keys and game-controller inputs as the bindings file writes them.
// The tables are our own (not SDL's name lookups) so that reading a bindings file never
// calls into SDL: headless runs leave SDL untouched.
#include <optional>
#include <string>
#include <string_view>

namespace rp {

// A keyboard key by its place on the keyboard: its USB HID usage id, the number SDL's
// scancodes use too (KeyboardInput checks that they agree).
using KeyCode = int;
// A controller's stick or trigger axis, numbered as SDL's game controller axes.
using PadAxisCode = int;

// Key names follow the labels on a US keyboard: "A", "7", "Space", "Left", "Keypad 1",
// "Right Ctrl", "PageDown". Matching ignores case.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

// A controller input that acts as a button: a real button, or a trigger pulled past half way.
struct PadButton {
  bool trigger = false;
  int code = 0;  // a controller button as SDL numbers them, or a PadAxisCode when `trigger`
  friend bool operator==(const PadButton&, const PadButton&) = default;
};

// "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", and "lefttrigger", "righttrigger".
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);

// Stick and trigger axes: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<PadAxisCode> PadAxisFromName(std::string_view name);
std::string PadAxisName(PadAxisCode axis);

}  // namespace rp
