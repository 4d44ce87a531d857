#include "platform/input/sdl/KeyboardInput.h"

#include <SDL.h>

// SdlTypes.h repeats the scancode count without SDL's headers.
static_assert(rp::kSdlScancodeCount == SDL_NUM_SCANCODES);
// The mouse's buttons are numbered past every key.
static_assert(rp::kFirstMouseKey >= SDL_NUM_SCANCODES && SDL_BUTTON_X2 == rp::kMouseButtons);

namespace rp {
namespace {

bool ValidScancode(int code) { return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES; }

bool ValidKey(int code) { return ValidScancode(code) || (code > kFirstMouseKey && code < kKeyCodeEnd); }

// A real mouse's button as a key code, or 0 (a finger's copy of a press, an unknown button).
int MouseKey(const SDL_MouseButtonEvent& e) {
  if (e.which == SDL_TOUCH_MOUSEID || e.button < 1 || e.button > kMouseButtons) return 0;
  return kFirstMouseKey + e.button;
}

}  // namespace

void KeyboardInput::Down(int code, bool repeat) {
  if (!ValidKey(code)) return;
  // Auto-repeat is not a new press.
  if (!repeat && !down_[code]) wentDown_[code] = true;
  down_[code] = true;
}

void KeyboardInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // A key event's code past the keyboard's is garbage, not a mouse button.
      if (ValidScancode(event.key.keysym.scancode)) Down(event.key.keysym.scancode, event.key.repeat != 0);
      break;
    case SDL_KEYUP: {
      const int code = event.key.keysym.scancode;
      if (ValidScancode(code)) down_[code] = false;
      break;
    }
    case SDL_MOUSEBUTTONDOWN: Down(MouseKey(event.button), false); break;
    case SDL_MOUSEBUTTONUP: {
      const int code = MouseKey(event.button);
      if (ValidKey(code)) down_[code] = false;
      break;
    }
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
