/*
 * Keeps what code has set for each player and hands it over as one sample per Collect. Axes and
 * holds persist between samples, while taps and latched presses are cleared by the Collect that
 * reports them. Calls by name are translated by Resolve, and calls by enum are tested by Check;
 * either logs every bad call, not just the first.
 */
#include "platform/input/ScriptedInput.h"

#include <string>

#include "platform/core/Log.h"

namespace rp {

bool ScriptedInput::Check(int player, Action action, bool wantAxis, const char* call) const {
  if (!IsInputPlayer(player)) {
    Log::Error(std::string("scripted input ") + call + ": input player " + std::to_string(player) +
               " is outside 0.." + std::to_string(kInputPlayers - 1));
    return false;
  }
  if (IsAxis(action) != wantAxis) {
    Log::Error(std::string("scripted input ") + call + ": \"" + std::string(ActionName(action)) + "\" is " +
               (wantAxis ? "a button, not an axis" : "an axis, not a button"));
    return false;
  }
  return true;
}

bool ScriptedInput::Resolve(int player, std::string_view name, bool wantAxis, const char* call,
                            Action& out) const {
  const std::optional<Action> action = ActionFromName(name);
  if (!action) {
    Log::Error(std::string("scripted input ") + call + ": unknown action \"" + std::string(name) + "\"");
    return false;
  }
  out = *action;
  return Check(player, out, wantAxis, call);
}

void ScriptedInput::SetAxis(int player, Action action, float value) {
  // The value is stored as given, since InputSystem does the clamping.
  if (Check(player, action, true, "SetAxis")) axes_[player][AxisIndex(action)] = value;
}

void ScriptedInput::SetAxis(int player, std::string_view action, float value) {
  Action a;
  if (Resolve(player, action, true, "SetAxis", a)) axes_[player][AxisIndex(a)] = value;
}

void ScriptedInput::Press(int player, Action action) {
  if (Check(player, action, false, "Press")) taps_[player][ButtonIndex(action)] = true;
}

void ScriptedInput::Press(int player, std::string_view action) {
  Action a;
  if (Resolve(player, action, false, "Press", a)) Press(player, a);
}

void ScriptedInput::Hold(int player, Action action) {
  if (!Check(player, action, false, "Hold")) return;
  bool& held = held_[player][ButtonIndex(action)];
  // Only the change from released to held latches, so calling Hold every frame gives one press,
  // not one per frame.
  if (!held) latched_[player][ButtonIndex(action)] = true;
  held = true;
}

void ScriptedInput::Hold(int player, std::string_view action) {
  Action a;
  if (Resolve(player, action, false, "Hold", a)) Hold(player, a);
}

void ScriptedInput::Release(int player, Action action) {
  // The latch stays set, so Hold then Release before a Collect reports pressed without held.
  if (Check(player, action, false, "Release")) held_[player][ButtonIndex(action)] = false;
}

void ScriptedInput::Release(int player, std::string_view action) {
  Action a;
  if (Resolve(player, action, false, "Release", a)) Release(player, a);
}

void ScriptedInput::Reset() {
  axes_ = {};
  held_ = {};
  taps_ = {};
  latched_ = {};
}

void ScriptedInput::Collect(FrameSample& frame) {
  for (int p = 0; p < kInputPlayers; ++p) {
    frame[p].axes = axes_[p];
    for (int b = 0; b < kButtonCount; ++b) {
      // A tap reports both flags for one frame. A Press on a button that is already held therefore
      // counts as a new press, though it was never released.
      frame[p].held[b] = held_[p][b] || taps_[p][b];
      frame[p].pressed[b] = latched_[p][b] || taps_[p][b];
    }
  }
  taps_ = {};
  latched_ = {};
}

}  // namespace rp
