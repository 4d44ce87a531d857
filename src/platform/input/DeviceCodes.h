#pragma once
// The key and controller numbers that bindings name, as plain numbers so that the bindings
// and their file format need no window library. Keys are USB HID usage ids and controller
// inputs follow the usual game-controller layout; both are the numbers SDL uses, which the
// window side checks at compile time (platform/input/sdl/DeviceCodesMatch.cpp).
#include "platform/input/InputNames.h"

namespace rp {

namespace keys {
inline constexpr KeyCode kA = 4;
inline constexpr KeyCode kD = 7;
inline constexpr KeyCode kJ = 13;
inline constexpr KeyCode kK = 14;
inline constexpr KeyCode kL = 15;
inline constexpr KeyCode kS = 22;
inline constexpr KeyCode kW = 26;
inline constexpr KeyCode k1 = 30;
inline constexpr KeyCode k0 = 39;
inline constexpr KeyCode kReturn = 40;
inline constexpr KeyCode kEscape = 41;
inline constexpr KeyCode kBackspace = 42;
inline constexpr KeyCode kTab = 43;
inline constexpr KeyCode kSpace = 44;
inline constexpr KeyCode kMinus = 45;
inline constexpr KeyCode kEquals = 46;
inline constexpr KeyCode kLeftbracket = 47;
inline constexpr KeyCode kRightbracket = 48;
inline constexpr KeyCode kBackslash = 49;
inline constexpr KeyCode kSemicolon = 51;
inline constexpr KeyCode kApostrophe = 52;
inline constexpr KeyCode kGrave = 53;
inline constexpr KeyCode kComma = 54;
inline constexpr KeyCode kPeriod = 55;
inline constexpr KeyCode kSlash = 56;
inline constexpr KeyCode kCapslock = 57;
inline constexpr KeyCode kF1 = 58;
inline constexpr KeyCode kInsert = 73;
inline constexpr KeyCode kHome = 74;
inline constexpr KeyCode kPageup = 75;
inline constexpr KeyCode kDelete = 76;
inline constexpr KeyCode kEnd = 77;
inline constexpr KeyCode kPagedown = 78;
inline constexpr KeyCode kRight = 79;
inline constexpr KeyCode kLeft = 80;
inline constexpr KeyCode kDown = 81;
inline constexpr KeyCode kUp = 82;
inline constexpr KeyCode kKpDivide = 84;
inline constexpr KeyCode kKpMultiply = 85;
inline constexpr KeyCode kKpMinus = 86;
inline constexpr KeyCode kKpPlus = 87;
inline constexpr KeyCode kKpEnter = 88;
inline constexpr KeyCode kKp1 = 89;
inline constexpr KeyCode kKp2 = 90;
inline constexpr KeyCode kKp3 = 91;
inline constexpr KeyCode kKp0 = 98;
inline constexpr KeyCode kKpPeriod = 99;
inline constexpr KeyCode kLctrl = 224;
inline constexpr KeyCode kLshift = 225;
inline constexpr KeyCode kLalt = 226;
inline constexpr KeyCode kRctrl = 228;
inline constexpr KeyCode kRshift = 229;
inline constexpr KeyCode kRalt = 230;
}  // namespace keys

namespace pad {
// Buttons.
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kX = 2;
inline constexpr int kY = 3;
inline constexpr int kBack = 4;
inline constexpr int kGuide = 5;
inline constexpr int kStart = 6;
inline constexpr int kLeftstick = 7;
inline constexpr int kRightstick = 8;
inline constexpr int kLeftshoulder = 9;
inline constexpr int kRightshoulder = 10;
inline constexpr int kDpadUp = 11;
inline constexpr int kDpadDown = 12;
inline constexpr int kDpadLeft = 13;
inline constexpr int kDpadRight = 14;
// Sticks and triggers.
inline constexpr PadAxisCode kLeftx = 0;
inline constexpr PadAxisCode kLefty = 1;
inline constexpr PadAxisCode kRightx = 2;
inline constexpr PadAxisCode kRighty = 3;
inline constexpr PadAxisCode kTriggerleft = 4;
inline constexpr PadAxisCode kTriggerright = 5;
}  // namespace pad

}  // namespace rp
