/*
 * Turns SDL key events into two tables indexed by scancode, and turns those into one frame of
 * actions for each player. HandleEvent updates the tables as events arrive. Collect reads them
 * through the current bindings and then clears the press table, so one call ends one frame.
 */
#include "platform/input/sdl/KeyboardInput.h"

#include <SDL.h>

// SdlTypes.h repeats the scancode count without SDL's headers.
static_assert(rp::kSdlScancodeCount == SDL_NUM_SCANCODES);

namespace rp {
namespace {

// Scancodes index the tables directly, so 0 (unknown) and anything outside 1..511 has to be
// stopped before a lookup.
bool ValidKey(int code) { return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES; }

}  // namespace

void KeyboardInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const int code = event.key.keysym.scancode;
      if (!ValidKey(code)) return;
      // Auto-repeat is not a new press.
      if (event.key.repeat == 0 && !down_[code]) wentDown_[code] = true;
      down_[code] = true;
      break;
    }
    case SDL_KEYUP: {
      const int code = event.key.keysym.scancode;
      if (ValidKey(code)) down_[code] = false;
      break;
    }
    // Only the held table is cleared; a press made before focus was lost still reaches the next
    // Collect.
    case SDL_WINDOWEVENT:
      // Keys released while another window has focus never send their key-up to us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) down_ = {};
      break;
    default:
      break;
  }
}

bool KeyboardInput::IsDown(KeyCode key) const { return ValidKey(key) && down_[key]; }

bool KeyboardInput::AnyDown(const std::vector<KeyCode>& keys) const {
  for (KeyCode key : keys)
    if (IsDown(key)) return true;
  return false;
}

bool KeyboardInput::AnyWentDown(const std::vector<KeyCode>& keys) const {
  for (KeyCode key : keys)
    if (ValidKey(key) && wentDown_[key]) return true;
  return false;
}

void KeyboardInput::Collect(FrameSample& frame) {
  for (int p = 0; p < kInputPlayers; ++p) {
    for (int a = 0; a < kActionCount; ++a) {
      const Action action = static_cast<Action>(a);
      const ActionBinding& binding = bindings_.of(p, action);
      if (IsAxis(action)) {
        // Opposite keys cancel: with both held the axis is 1 - 1 = 0.
        frame[p].axis(action) = (AnyDown(binding.keysPositive) ? 1.0f : 0.0f) -
                                (AnyDown(binding.keysNegative) ? 1.0f : 0.0f);
      } else {
        frame[p].heldButton(action) = AnyDown(binding.keys);
        frame[p].pressedButton(action) = AnyWentDown(binding.keys);
      }
    }
  }
  // Cleared after the last player is read, because two players may bind the same key.
  wentDown_ = {};
}

}  // namespace rp
