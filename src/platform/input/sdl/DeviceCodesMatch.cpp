// Every number of DeviceCodes.h must be the one SDL uses, or a binding would name the wrong
// key or button.
#include <SDL.h>

#include "platform/input/DeviceCodes.h"

namespace rp {

// Compares the key and pad constants with SDL's enumerators at compile time, one pair per line, so
// a mismatch stops the build at the pair concerned and nothing here runs in the program. The
// numbers must agree exactly because GamepadInput.cpp casts binding codes straight to SDL's enums,
// with no lookup table between. A constant added to DeviceCodes.h is covered only once it has a
// line of its own here.
static_assert(keys::kA == SDL_SCANCODE_A);
static_assert(keys::kD == SDL_SCANCODE_D);
static_assert(keys::kJ == SDL_SCANCODE_J);
static_assert(keys::kK == SDL_SCANCODE_K);
static_assert(keys::kL == SDL_SCANCODE_L);
static_assert(keys::kS == SDL_SCANCODE_S);
static_assert(keys::kW == SDL_SCANCODE_W);
// SDL counts the digit row from 1 to 9 and puts 0 last: 1 is 30 and 0 is 39.
static_assert(keys::k1 == SDL_SCANCODE_1);
static_assert(keys::k0 == SDL_SCANCODE_0);
static_assert(keys::kReturn == SDL_SCANCODE_RETURN);
static_assert(keys::kEscape == SDL_SCANCODE_ESCAPE);
static_assert(keys::kBackspace == SDL_SCANCODE_BACKSPACE);
static_assert(keys::kTab == SDL_SCANCODE_TAB);
static_assert(keys::kSpace == SDL_SCANCODE_SPACE);
// Scancodes name a key's position, labelled after the US layout, so on another layout this key may
// type a different character.
static_assert(keys::kMinus == SDL_SCANCODE_MINUS);
static_assert(keys::kEquals == SDL_SCANCODE_EQUALS);
static_assert(keys::kLeftbracket == SDL_SCANCODE_LEFTBRACKET);
static_assert(keys::kRightbracket == SDL_SCANCODE_RIGHTBRACKET);
static_assert(keys::kBackslash == SDL_SCANCODE_BACKSLASH);
static_assert(keys::kSemicolon == SDL_SCANCODE_SEMICOLON);
static_assert(keys::kApostrophe == SDL_SCANCODE_APOSTROPHE);
static_assert(keys::kGrave == SDL_SCANCODE_GRAVE);
static_assert(keys::kComma == SDL_SCANCODE_COMMA);
static_assert(keys::kPeriod == SDL_SCANCODE_PERIOD);
static_assert(keys::kSlash == SDL_SCANCODE_SLASH);
static_assert(keys::kCapslock == SDL_SCANCODE_CAPSLOCK);
static_assert(keys::kF1 == SDL_SCANCODE_F1);
static_assert(keys::kInsert == SDL_SCANCODE_INSERT);
static_assert(keys::kHome == SDL_SCANCODE_HOME);
static_assert(keys::kPageup == SDL_SCANCODE_PAGEUP);
static_assert(keys::kDelete == SDL_SCANCODE_DELETE);
static_assert(keys::kEnd == SDL_SCANCODE_END);
static_assert(keys::kPagedown == SDL_SCANCODE_PAGEDOWN);
// The arrows run right, left, down, up, from 79 to 82.
static_assert(keys::kRight == SDL_SCANCODE_RIGHT);
static_assert(keys::kLeft == SDL_SCANCODE_LEFT);
static_assert(keys::kDown == SDL_SCANCODE_DOWN);
static_assert(keys::kUp == SDL_SCANCODE_UP);
// Keypad keys have codes apart from their main-block twins: Enter here is 88, Return is 40, and a
// binding to one does not answer to the other.
static_assert(keys::kKpDivide == SDL_SCANCODE_KP_DIVIDE);
static_assert(keys::kKpMultiply == SDL_SCANCODE_KP_MULTIPLY);
static_assert(keys::kKpMinus == SDL_SCANCODE_KP_MINUS);
static_assert(keys::kKpPlus == SDL_SCANCODE_KP_PLUS);
static_assert(keys::kKpEnter == SDL_SCANCODE_KP_ENTER);
static_assert(keys::kKp1 == SDL_SCANCODE_KP_1);
static_assert(keys::kKp2 == SDL_SCANCODE_KP_2);
static_assert(keys::kKp3 == SDL_SCANCODE_KP_3);
static_assert(keys::kKp0 == SDL_SCANCODE_KP_0);
static_assert(keys::kKpPeriod == SDL_SCANCODE_KP_PERIOD);
// Left and right modifiers are separate keys: 224 to 226 on the left, 228 to 230 on the right.
static_assert(keys::kLctrl == SDL_SCANCODE_LCTRL);
static_assert(keys::kLshift == SDL_SCANCODE_LSHIFT);
static_assert(keys::kLalt == SDL_SCANCODE_LALT);
static_assert(keys::kRctrl == SDL_SCANCODE_RCTRL);
static_assert(keys::kRshift == SDL_SCANCODE_RSHIFT);
static_assert(keys::kRalt == SDL_SCANCODE_RALT);
// Buttons and axes are two enumerations that both start at 0, so A and the left stick's x axis
// share 0, and B and its y axis share 1. A bare number does not tell which is meant.
static_assert(pad::kA == SDL_CONTROLLER_BUTTON_A);
static_assert(pad::kLeftx == SDL_CONTROLLER_AXIS_LEFTX);
static_assert(pad::kB == SDL_CONTROLLER_BUTTON_B);
static_assert(pad::kLefty == SDL_CONTROLLER_AXIS_LEFTY);
static_assert(pad::kX == SDL_CONTROLLER_BUTTON_X);
static_assert(pad::kRightx == SDL_CONTROLLER_AXIS_RIGHTX);
static_assert(pad::kY == SDL_CONTROLLER_BUTTON_Y);
static_assert(pad::kRighty == SDL_CONTROLLER_AXIS_RIGHTY);
static_assert(pad::kBack == SDL_CONTROLLER_BUTTON_BACK);
// SDL reports triggers as axes. The left one is 4, the same number as the Back button.
static_assert(pad::kTriggerleft == SDL_CONTROLLER_AXIS_TRIGGERLEFT);
static_assert(pad::kGuide == SDL_CONTROLLER_BUTTON_GUIDE);
static_assert(pad::kTriggerright == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(pad::kStart == SDL_CONTROLLER_BUTTON_START);
static_assert(pad::kLeftstick == SDL_CONTROLLER_BUTTON_LEFTSTICK);
static_assert(pad::kRightstick == SDL_CONTROLLER_BUTTON_RIGHTSTICK);
static_assert(pad::kLeftshoulder == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(pad::kRightshoulder == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
static_assert(pad::kDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(pad::kDpadDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN);
static_assert(pad::kDpadLeft == SDL_CONTROLLER_BUTTON_DPAD_LEFT);
static_assert(pad::kDpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

}  // namespace rp
