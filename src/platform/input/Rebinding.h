#pragma once
// Changing one binding from the game's own CONTROLS screen, and writing the bindings back as
// a whole input.toml, so the file and the screen always agree.
//
// A binding slot is one action of one input player, and for the movement axes one direction
// of it (Move Horizontal has "left" and "right"). A key is one key on the one keyboard, so it
// can belong to one slot of any player; a pad button belongs to one slot of its own player,
// since each pad plays for one player. Binding an input that another slot holds swaps the two:
// the other slot gets the first input the changed slot had, so no action is left unbound.
//
// A pad input is a button, a trigger or a stick direction (PadButton). A stick that moves a
// movement action continuously (its `axis`) counts as its two directions, one in each of
// that action's slots; binding a stick direction to one movement slot and the opposite one
// to the other slot of the same action makes that stick continuous again, so a rebound
// stick still walks at any speed.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputBindings.h"

namespace rp {

struct BindingSlot {
  int player = 0;
  Action action = Action::Clear;
  // Axes: −1 or +1, the direction the input pushes; buttons: 0.
  int direction = 0;
  friend bool operator==(const BindingSlot&, const BindingSlot&) = default;
};

// Every slot of one player, in the order the screen lists them: the four directions, then
// the four shots.
std::vector<BindingSlot> SlotsOf(int player);

// The keys / pad buttons of a slot.
std::vector<KeyCode>& KeysOf(InputBindings& bindings, const BindingSlot& slot);
const std::vector<KeyCode>& KeysOf(const InputBindings& bindings, const BindingSlot& slot);
std::vector<PadButton>& PadButtonsOf(InputBindings& bindings, const BindingSlot& slot);
const std::vector<PadButton>& PadButtonsOf(const InputBindings& bindings, const BindingSlot& slot);

// The pad inputs of a slot with the continuous stick counted as its directions, first.
std::vector<PadButton> PadInputsOf(const InputBindings& bindings, const BindingSlot& slot);

// The other slot that holds this input now, if any.
std::optional<BindingSlot> KeyHolder(const InputBindings& bindings, KeyCode key, const BindingSlot& except);
std::optional<BindingSlot> PadButtonHolder(const InputBindings& bindings, PadButton button, const BindingSlot& except);

// The slot bound to this input alone; a slot that held it gives it up for the slot's first
// previous input (a swap), or loses it when the slot had none.
InputBindings BindKey(InputBindings bindings, const BindingSlot& slot, KeyCode key);
InputBindings BindPadButton(InputBindings bindings, const BindingSlot& slot, PadButton button);

// The whole document, every action of every player, in the form of data/input.toml; reading
// it back over any bindings gives exactly `bindings`.
std::string BindingsText(const InputBindings& bindings);

}  // namespace rp
