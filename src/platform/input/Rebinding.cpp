/*
 * Edits bindings by value: BindKey and BindPadButton take a copy, find the slot that holds the
 * input, swap through SwapInto and return the changed copy. Keys are searched across all players,
 * pad inputs within one player. Pad edits run between SplitSticks and JoinSticks, so that a
 * continuous stick can be swapped like two ordinary buttons. BindingsText writes the result out as
 * TOML.
 */
#include "platform/input/Rebinding.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace rp {
namespace {

// Binding C to a slot with [A, B] while the holder has [C] leaves the slot with [C] and the holder
// with [A]; B is dropped. With an empty target there is nothing to hand over, so the holder just
// loses C.
template <typename T>
void SwapInto(std::vector<T>& target, std::vector<T>* holder, const T& input) {
  // Copied before the assign below overwrites the list it comes from.
  const std::optional<T> previous = target.empty() ? std::nullopt : std::optional<T>(target.front());
  if (holder) {
    std::replace(holder->begin(), holder->end(), input, previous.value_or(input));
    if (!previous) std::erase(*holder, input);
    // A swap never leaves one input twice in a list.
    holder->erase(std::unique(holder->begin(), holder->end()), holder->end());
  }
  target.assign(1, input);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

template <typename T, typename Name>
std::string List(const std::vector<T>& items, Name name) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quoted(name(items[i]));
  return out + "]";
}

// The continuous sticks of one player's movement actions as their two directions, each at
// the front of its slot's list; JoinSticks undoes it.
void SplitSticks(InputBindings& bindings, int player) {
  // An inverted stick on axis 0 puts its negative direction in padPositive and its positive one in
  // padNegative. The signs now carry the inversion, so invert is cleared.
  for (const Action action : {Action::MoveHorizontal, Action::MoveVertical}) {
    ActionBinding& b = bindings.of(player, action);
    if (!b.padAxis) continue;
    // The stick's direction that pushes the action toward +1.
    const int positive = b.invert ? -1 : 1;
    b.padPositive.insert(b.padPositive.begin(), StickDirection(*b.padAxis, positive));
    b.padNegative.insert(b.padNegative.begin(), StickDirection(*b.padAxis, -positive));
    b.padAxis.reset();
    b.invert = false;
  }
}

// Rebuilds a continuous axis from the first stick direction in padPositive whose opposite is in
// padNegative. If a button has replaced one direction, no pair is found: the other direction stays
// in its list as an on/off input and padAxis stays empty.
void JoinSticks(InputBindings& bindings, int player) {
  for (const Action action : {Action::MoveHorizontal, Action::MoveVertical}) {
    ActionBinding& b = bindings.of(player, action);
    if (b.padAxis) continue;
    for (const PadButton& up : b.padPositive) {
      if (!IsStickDirection(up)) continue;
      const PadButton down = StickDirection(up.code, -up.sign);
      const auto opposite = std::find(b.padNegative.begin(), b.padNegative.end(), down);
      if (opposite == b.padNegative.end()) continue;
      b.padAxis = up.code;
      // A negative direction that pushes the action toward +1 means the stick runs against the
      // action.
      b.invert = up.sign < 0;
      b.padNegative.erase(opposite);
      const PadButton found = up;  // `up` lives in the list it is erased from
      std::erase(b.padPositive, found);
      break;
    }
  }
}

}  // namespace

// The holder searches look through these slots alone, so an action left out here could share an
// input without a swap.
std::vector<BindingSlot> SlotsOf(int player) {
  return {{player, Action::MoveHorizontal, +1}, {player, Action::MoveHorizontal, -1},
          {player, Action::MoveVertical, +1},   {player, Action::MoveVertical, -1},
          {player, Action::Clear, 0},           {player, Action::Drive, 0},
          {player, Action::Drop, 0},            {player, Action::Jump, 0}};
}

std::vector<KeyCode>& KeysOf(InputBindings& bindings, const BindingSlot& slot) {
  ActionBinding& b = bindings.of(slot.player, slot.action);
  if (!IsAxis(slot.action)) return b.keys;
  return slot.direction < 0 ? b.keysNegative : b.keysPositive;
}
const std::vector<KeyCode>& KeysOf(const InputBindings& bindings, const BindingSlot& slot) {
  // The cast selects the other overload; without it this one would call itself. That overload
  // picks a list and writes to none.
  return KeysOf(const_cast<InputBindings&>(bindings), slot);
}
std::vector<PadButton>& PadButtonsOf(InputBindings& bindings, const BindingSlot& slot) {
  ActionBinding& b = bindings.of(slot.player, slot.action);
  if (!IsAxis(slot.action)) return b.padButtons;
  return slot.direction < 0 ? b.padNegative : b.padPositive;
}
const std::vector<PadButton>& PadButtonsOf(const InputBindings& bindings, const BindingSlot& slot) {
  return PadButtonsOf(const_cast<InputBindings&>(bindings), slot);
}

// The first match wins, by player and then in SlotsOf order.
std::optional<BindingSlot> KeyHolder(const InputBindings& bindings, KeyCode key, const BindingSlot& except) {
  for (int player = 0; player < kInputPlayers; ++player)
    for (const BindingSlot& slot : SlotsOf(player)) {
      if (slot == except) continue;
      const auto& keys = KeysOf(bindings, slot);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) return slot;
    }
  return std::nullopt;
}

std::vector<PadButton> PadInputsOf(const InputBindings& bindings, const BindingSlot& slot) {
  // Splitting a copy leaves the caller's continuous axis as it is.
  InputBindings split = bindings;
  SplitSticks(split, slot.player);
  return PadButtonsOf(split, slot);
}

std::optional<BindingSlot> PadButtonHolder(const InputBindings& bindings, PadButton button, const BindingSlot& except) {
  // Without the split, a direction that is part of a continuous axis would be in no list and would
  // seem free.
  InputBindings split = bindings;
  SplitSticks(split, except.player);
  for (const BindingSlot& slot : SlotsOf(except.player)) {
    if (slot == except) continue;
    const auto& buttons = PadButtonsOf(split, slot);
    if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) return slot;
  }
  return std::nullopt;
}

InputBindings BindKey(InputBindings bindings, const BindingSlot& slot, KeyCode key) {
  // The holder is looked up before the swap, while the lists still show who has the key.
  const std::optional<BindingSlot> holder = KeyHolder(bindings, key, slot);
  SwapInto(KeysOf(bindings, slot), holder ? &KeysOf(bindings, *holder) : nullptr, key);
  return bindings;
}

InputBindings BindPadButton(InputBindings bindings, const BindingSlot& slot, PadButton button) {
  // The holder comes back as a slot, not as a reference into the split copy, so it can be applied
  // to these bindings once they are split too.
  const std::optional<BindingSlot> holder = PadButtonHolder(bindings, button, slot);
  SplitSticks(bindings, slot.player);
  SwapInto(PadButtonsOf(bindings, slot), holder ? &PadButtonsOf(bindings, *holder) : nullptr, button);
  JoinSticks(bindings, slot.player);
  return bindings;
}

std::string BindingsText(const InputBindings& bindings) {
  std::ostringstream out;
  out << "# Key and controller bindings, as the CONTROLS screen saved them (the same form as the\n"
         "# game's own input.toml). Every action of every player is here.\n\n";
  // Nine significant digits are enough to read a 32-bit float back exactly.
  out << "dead_zone = " << std::setprecision(9) << bindings.deadZone << "\n";
  const auto key = [](KeyCode k) { return KeyName(k); };
  const auto pad = [](PadButton b) { return PadButtonName(b); };
  for (int player = 0; player < kInputPlayers; ++player) {
    for (int a = 0; a < kActionCount; ++a) {
      const Action action = static_cast<Action>(a);
      const ActionBinding& b = bindings.of(player, action);
      // The action name is quoted because a bare TOML key cannot contain the space in a name such
      // as Move Horizontal.
      out << "\n[player" << player << "." << Quoted(std::string(ActionName(action))) << "]\n";
      if (IsAxis(action)) {
        out << "keys_negative = " << List(b.keysNegative, key) << "\n";
        out << "keys_positive = " << List(b.keysPositive, key) << "\n";
        out << "buttons_negative = " << List(b.padNegative, pad) << "\n";
        out << "buttons_positive = " << List(b.padPositive, pad) << "\n";
        // A missing stick is written as "none" rather than left out, so the file states it
        // outright.
        out << "axis = " << Quoted(b.padAxis ? PadAxisName(*b.padAxis) : std::string("none")) << "\n";
        out << "invert = " << (b.invert ? "true" : "false") << "\n";
      } else {
        out << "keys = " << List(b.keys, key) << "\n";
        out << "buttons = " << List(b.padButtons, pad) << "\n";
      }
    }
  }
  return out.str();
}

}  // namespace rp
