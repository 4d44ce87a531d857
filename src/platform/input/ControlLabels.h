#pragma once
// How the game tells a person which control does what, read from the bindings in use: the
// first key bound to an action ("J", "Keypad 1", "Space") or the first pad button ("X",
// "LB", "RT"). Empty when nothing of that kind is bound.
#include <string>
#include <string_view>

namespace rp {

struct InputBindings;

struct ControlLabel {
  std::string key;
  std::string pad;
};

// A button action ("Clear", "Drive", "Drop", "Jump") of input player 0..3.
ControlLabel ButtonLabel(const InputBindings& bindings, int player, std::string_view action);
// Every key bound to a button action, in the bindings' order: "Keypad 1 / Delete".
std::string AllKeys(const InputBindings& bindings, int player, std::string_view action);
std::string AllKeys(int player, std::string_view action);
// The four movement keys in the order up, left, down, right ("W A S D"); pad: the stick.
ControlLabel MoveLabel(const InputBindings& bindings, int player);

// The same from the running engine's input system (the shipped bindings without one).
ControlLabel ButtonLabel(int player, std::string_view action);
ControlLabel MoveLabel(int player);
// What to show that person: the pad's label when they play on a pad (PlaysOnPad, DeviceInput.h)
// and it is bound, else
// the key's (and the pad's when no key is bound).
std::string ShownLabel(const ControlLabel& label, bool onPad);

}  // namespace rp
