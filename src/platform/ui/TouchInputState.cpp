/*
 * Keeps, for each input player, a clamped stick position and, for each button, a count of current
 * holders and a running count of presses. On-screen controls write through SetStick, Press and
 * Release, and TouchInputSource reads Axis, Held and PressCount once per frame. An unknown button
 * or player changes nothing when written and reads as zero or not held.
 */
#include "platform/ui/TouchInputState.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace rp {

TouchInputState& TouchInputState::instance() {
  static TouchInputState state;
  return state;
}

int TouchInputState::ButtonIndex(std::string_view button) {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i] == button) return static_cast<int>(i);
  return -1;
}

void TouchInputState::SetStick(int player, glm::vec2 value) {
  if (!ValidPlayer(player)) return Log::Error("touch stick for input player " + std::to_string(player) + " ignored");
  players_[player].stick = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

glm::vec2 TouchInputState::stick(int player) const { return ValidPlayer(player) ? players_[player].stick : glm::vec2(0.0f); }

float TouchInputState::Axis(int player, std::string_view axis) const {
  // The action grows toward the left of the person's picture, as the bindings define it
  // (a court player facing the net reads it as a step to its own left): the stick's right
  // is its negative.
  if (axis == kHorizontal) return -stick(player).x;
  if (axis == kVertical) return stick(player).y;
  return 0.0f;
}

void TouchInputState::Press(int player, std::string_view button) {
  const int b = ButtonIndex(button);
  if (!ValidPlayer(player) || b < 0)
    return Log::Error("touch button \"" + std::string(button) + "\" for input player " + std::to_string(player) +
                      " ignored");
  ++players_[player].holders[b];
  // Release leaves this count alone, so a press and release between two reads still shows: the
  // reader sees 4 become 5 although Held is already false.
  ++players_[player].presses[b];
}

void TouchInputState::Release(int player, std::string_view button) {
  const int b = ButtonIndex(button);
  if (!ValidPlayer(player) || b < 0) return;
  // The floor matters when Reset comes between a press and its release: a count of -1 would make
  // the next Press reach only 0, which reads as not held.
  players_[player].holders[b] = std::max(0, players_[player].holders[b] - 1);
}

bool TouchInputState::Held(int player, std::string_view button) const {
  const int b = ButtonIndex(button);
  return ValidPlayer(player) && b >= 0 && players_[player].holders[b] > 0;
}

std::uint32_t TouchInputState::PressCount(int player, std::string_view button) const {
  const int b = ButtonIndex(button);
  return ValidPlayer(player) && b >= 0 ? players_[player].presses[b] : 0u;
}

void TouchInputState::Reset() { players_ = {}; }

}  // namespace rp
