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
// SDL numbers keys below 512; the mouse buttons 1..5 follow.
inline constexpr KeyCode kFirstMouseKey = 512;
inline constexpr int kMouseButtons = 5;
inline constexpr KeyCode kKeyCodeEnd = kFirstMouseKey + kMouseButtons + 1;
// A controller's stick or trigger axis, numbered as SDL's game controller axes.
using PadAxisCode = int;

// Key names follow the labels on a US keyboard: "A", "7", "Space", "Left", "Keypad 1",
// "Right Ctrl", "PageDown". Matching ignores case. The mouse's buttons count as keys of the
// keyboard players, numbered past the keyboard's (kFirstMouseKey + SDL's button number):
// "Mouse Left", "Mouse Middle", "Mouse Right", "Mouse 4", "Mouse 5".
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

// A controller input that acts as a button: a real button, a trigger pulled past half way, or
// a stick pushed past half way in one direction.
struct PadButton {
  bool trigger = false;  // an axis (trigger or stick direction) rather than a button
  int code = 0;          // a controller button as SDL numbers them, or a PadAxisCode when `trigger`
  int sign = 1;          // for a stick: +1 right / down (SDL's sense), -1 left / up; triggers +1
  friend bool operator==(const PadButton&, const PadButton&) = default;
};

// A stick axis pushed one way (sign −1 or +1) as a button.
PadButton StickDirection(PadAxisCode axis, int sign);
bool IsStickDirection(const PadButton& button);
bool IsTriggerAxis(PadAxisCode axis);

// "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", the triggers "lefttrigger",
// "righttrigger", and stick directions "leftx-" (left), "leftx+" (right), "lefty-" (up),
// "lefty+" (down), the same for "rightx" / "righty".
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);

// Stick and trigger axes: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger".
std::optional<PadAxisCode> PadAxisFromName(std::string_view name);
std::string PadAxisName(PadAxisCode axis);

}  // namespace rp
