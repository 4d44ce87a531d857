/*
 * Turns bindings into the short texts a player is shown. An action name is resolved to an Action,
 * its binding is looked up, and the first key and first pad button become a ControlLabel; movement
 * is put together from both axes instead. The overloads without a bindings argument use those of
 * the running engine. ShownLabel then picks one of the two texts, and an empty text stands for
 * "not bound" throughout.
 */
#include "platform/input/ControlLabels.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/input/DeviceCodes.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"

namespace rp {
namespace {

// As printed on the common pads; the bindings file's own names elsewhere.
std::string PadLabel(PadButton button) {
  // Must come before the trigger test: a stick direction has `trigger` set too, and would be
  // labelled "RT" there.
  if (IsStickDirection(button)) {
    const bool left = button.code == pad::kLeftx || button.code == pad::kLefty;
    const bool across = button.code == pad::kLeftx || button.code == pad::kRightx;
    const char* way = across ? (button.sign < 0 ? "LEFT" : "RIGHT") : (button.sign < 0 ? "UP" : "DOWN");
    return std::string(left ? "L-STICK " : "R-STICK ") + way;
  }
  if (button.trigger) return button.code == pad::kTriggerleft ? "LT" : "RT";
  // Only real buttons may get this far, since axis codes reuse the same numbers: 4 is both the
  // left trigger and BACK.
  switch (button.code) {
    case pad::kA: return "A";
    case pad::kB: return "B";
    case pad::kX: return "X";
    case pad::kY: return "Y";
    case pad::kLeftshoulder: return "LB";
    case pad::kRightshoulder: return "RB";
    case pad::kBack: return "BACK";
    case pad::kStart: return "START";
    case pad::kLeftstick: return "L3";
    case pad::kRightstick: return "R3";
    case pad::kDpadUp: return "D-PAD UP";
    case pad::kDpadDown: return "D-PAD DOWN";
    case pad::kDpadLeft: return "D-PAD LEFT";
    case pad::kDpadRight: return "D-PAD RIGHT";
    default: return PadButtonName(button);
  }
}

std::string FirstKey(const std::vector<KeyCode>& keys) { return keys.empty() ? "" : KeyName(keys.front()); }

const InputBindings& BindingsInUse() {
  // Built once and kept, so the returned reference outlives the call.
  static const InputBindings shipped = InputBindings::BuiltIn();
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  return input ? input->bindings() : shipped;
}

bool ValidPlayer(int player) { return IsInputPlayer(player); }

}  // namespace

ControlLabel ButtonLabel(const InputBindings& bindings, int player, std::string_view action) {
  const auto found = ActionFromName(action);
  // The player check guards of(), which indexes its array unchecked. Axes are refused because
  // their keys are in keysNegative and keysPositive, which MoveLabel reads.
  if (!ValidPlayer(player) || !found || IsAxis(*found)) return {};
  const ActionBinding& b = bindings.of(player, *found);
  return {FirstKey(b.keys), b.padButtons.empty() ? "" : PadLabel(b.padButtons.front())};
}

std::string AllKeys(const InputBindings& bindings, int player, std::string_view action) {
  const auto found = ActionFromName(action);
  if (!ValidPlayer(player) || !found || IsAxis(*found)) return {};
  std::string all;
  for (KeyCode key : bindings.of(player, *found).keys) all += (all.empty() ? "" : " / ") + KeyName(key);
  return all;
}

std::string AllKeys(int player, std::string_view action) { return AllKeys(BindingsInUse(), player, action); }

ControlLabel MoveLabel(const InputBindings& bindings, int player) {
  if (!ValidPlayer(player)) return {};
  const ActionBinding& h = bindings.of(player, Action::MoveHorizontal);
  const ActionBinding& v = bindings.of(player, Action::MoveVertical);
  // "Move Horizontal" grows toward the picture's left, so its positive keys are the left ones.
  const std::string up = FirstKey(v.keysPositive), left = FirstKey(h.keysPositive);
  const std::string down = FirstKey(v.keysNegative), right = FirstKey(h.keysNegative);
  std::string keys;
  // All four or none: with one direction unbound the key text stays empty, and ShownLabel falls
  // back to the pad's.
  if (!up.empty() && !left.empty() && !down.empty() && !right.empty()) {
    keys = up + " " + left + " " + down + " " + right;
    if (keys == "Up Left Down Right") keys = "ARROWS";
  }
  // The stick that walks: the one whose axes the movements read (rebinding may pick the right
  // one, or split the two directions over both).
  const auto stickOf = [](const std::optional<PadAxisCode>& axis) -> std::string {
    if (!axis) return "";
    return *axis == pad::kRightx || *axis == pad::kRighty ? "RIGHT STICK" : "LEFT STICK";
  };
  const std::string across = stickOf(h.padAxis), along = stickOf(v.padAxis);
  // An unbound axis leaves the choice to the other one, and two axes on the same stick name it
  // once. Move Horizontal on leftx with Move Vertical on righty gives "BOTH STICKS".
  std::string pad = across.empty() ? along : along.empty() || along == across ? across : "BOTH STICKS";
  // With the left stick bound as well this reads "LEFT STICK or D-PAD"; with no stick, just
  // "D-PAD".
  if (!h.padNegative.empty() || !v.padNegative.empty()) pad += pad.empty() ? "D-PAD" : " or D-PAD";
  return {keys, pad};
}

ControlLabel ButtonLabel(int player, std::string_view action) { return ButtonLabel(BindingsInUse(), player, action); }

ControlLabel MoveLabel(int player) { return MoveLabel(BindingsInUse(), player); }

std::string ShownLabel(const ControlLabel& label, bool onPad) {
  // The fallback works both ways, so the result is empty only when both texts are.
  if (onPad && !label.pad.empty()) return label.pad;
  return label.key.empty() ? label.pad : label.key;
}

}  // namespace rp
