/*
 * Translates between the names in a bindings file and the numeric codes of keys, pad buttons and
 * pad axes. Each direction is a linear search through one table per kind, where the first match
 * wins, so the order of entries decides which name is written for a code that has several. Reading
 * ignores case and gives nothing for an unknown name; writing always gives some text, falling back
 * to the bare number. Pad buttons build on the axis functions, because triggers and stick
 * directions are axes acting as buttons.
 */
#include "platform/input/InputNames.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/input/DeviceCodes.h"

namespace rp {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters of `b`
  // as `a` has. The casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

using KeyTable = std::vector<std::pair<std::string, KeyCode>>;

KeyTable MakeKeyTable() {
  KeyTable table;
  // Names are appended to rather than concatenated: GCC 12 at -O3 warns falsely about
  // `"literal" + std::string` (-Wrestrict), and warnings are errors.
  const auto prefixed = [](const char* prefix, std::string_view tail) {
    std::string name(prefix);
    name.append(tail);
    return name;
  };
  for (int i = 0; i < 26; ++i) {
    const char letter = char('A' + i);
    // Letter codes run without gaps from A = 4, so D is 4 + 3 = 7.
    table.emplace_back(std::string(1, letter), KeyCode(keys::kA + i));
  }
  // Key codes order the digit row 1..9 then 0, and the keypad likewise.
  for (int i = 0; i < 9; ++i) {
    const char digit[2] = {char('1' + i), '\0'};
    table.emplace_back(digit, KeyCode(keys::k1 + i));
    table.emplace_back(prefixed("Keypad ", digit), KeyCode(keys::kKp1 + i));
  }
  // Zero comes after nine in both rows (30 + 9 = 39, 89 + 9 = 98), so a loop counting up from '0'
  // would give every digit the wrong code.
  table.emplace_back("0", keys::k0);
  table.emplace_back("Keypad 0", keys::kKp0);
  for (int i = 0; i < 12; ++i)
    table.emplace_back(prefixed("F", std::to_string(i + 1)), KeyCode(keys::kF1 + i));
  // KeyName returns these spellings, so changing one also changes the labels players see.
  const std::pair<const char*, KeyCode> named[] = {
      {"Return", keys::kReturn},       {"Escape", keys::kEscape},
      {"Backspace", keys::kBackspace}, {"Tab", keys::kTab},
      {"Space", keys::kSpace},         {"-", keys::kMinus},
      {"=", keys::kEquals},            {"[", keys::kLeftbracket},
      {"]", keys::kRightbracket},      {"\\", keys::kBackslash},
      {";", keys::kSemicolon},         {"'", keys::kApostrophe},
      {"`", keys::kGrave},             {",", keys::kComma},
      {".", keys::kPeriod},            {"/", keys::kSlash},
      {"CapsLock", keys::kCapslock},   {"Insert", keys::kInsert},
      {"Home", keys::kHome},           {"PageUp", keys::kPageup},
      {"Delete", keys::kDelete},       {"End", keys::kEnd},
      {"PageDown", keys::kPagedown},   {"Right", keys::kRight},
      {"Left", keys::kLeft},           {"Down", keys::kDown},
      {"Up", keys::kUp},               {"Keypad /", keys::kKpDivide},
      {"Keypad *", keys::kKpMultiply}, {"Keypad -", keys::kKpMinus},
      {"Keypad +", keys::kKpPlus},    {"Keypad Enter", keys::kKpEnter},
      {"Keypad .", keys::kKpPeriod},  {"Left Ctrl", keys::kLctrl},
      {"Left Shift", keys::kLshift},   {"Left Alt", keys::kLalt},
      {"Right Ctrl", keys::kRctrl},    {"Right Shift", keys::kRshift},
      {"Right Alt", keys::kRalt},
  };
  for (const auto& [name, code] : named) table.emplace_back(name, code);
  const char* const mouse[] = {"Mouse Left", "Mouse Middle", "Mouse Right", "Mouse 4", "Mouse 5"};
  // SDL counts mouse buttons from 1, so the codes are 513 for "Mouse Left" to 517 for "Mouse 5",
  // and 512 itself is unused. `mouse` needs a name for each of the kMouseButtons, or the loop
  // reads past its end.
  for (int i = 0; i < kMouseButtons; ++i) table.emplace_back(mouse[i], KeyCode(kFirstMouseKey + 1 + i));
  // Spelled-out names for the punctuation keys, read but never written back.
  const std::pair<const char*, KeyCode> aliases[] = {
      {"Enter", keys::kReturn},          {"Esc", keys::kEscape},
      {"Minus", keys::kMinus},           {"Equals", keys::kEquals},
      {"LeftBracket", keys::kLeftbracket}, {"RightBracket", keys::kRightbracket},
      {"Backslash", keys::kBackslash},   {"Semicolon", keys::kSemicolon},
      {"Apostrophe", keys::kApostrophe}, {"Grave", keys::kGrave},
      {"Comma", keys::kComma},           {"Period", keys::kPeriod},
      {"Slash", keys::kSlash},
  };
  // Added last so that KeyName meets the main name first: code 40 is written "Return", though
  // "Enter" reads as 40 too.
  for (const auto& [name, code] : aliases) table.emplace_back(name, code);
  return table;
}

const KeyTable& Keys() {
  // Built on the first call and shared by all later ones.
  static const KeyTable table = MakeKeyTable();
  return table;
}

// These numbers overlap the axis codes below: 0 is "a" here and "leftx" there. PadButton's
// `trigger` flag tells which table a code belongs to.
constexpr std::pair<const char*, int> kPadButtons[] = {
    {"a", pad::kA},
    {"b", pad::kB},
    {"x", pad::kX},
    {"y", pad::kY},
    {"back", pad::kBack},
    {"guide", pad::kGuide},
    {"start", pad::kStart},
    {"leftstick", pad::kLeftstick},
    {"rightstick", pad::kRightstick},
    {"leftshoulder", pad::kLeftshoulder},
    {"rightshoulder", pad::kRightshoulder},
    {"dpup", pad::kDpadUp},
    {"dpdown", pad::kDpadDown},
    {"dpleft", pad::kDpadLeft},
    {"dpright", pad::kDpadRight},
};

constexpr std::pair<const char*, PadAxisCode> kPadAxes[] = {
    {"leftx", pad::kLeftx},
    {"lefty", pad::kLefty},
    {"rightx", pad::kRightx},
    {"righty", pad::kRighty},
    {"lefttrigger", pad::kTriggerleft},
    {"righttrigger", pad::kTriggerright},
};

}  // namespace

bool IsTriggerAxis(PadAxisCode axis) { return axis == pad::kTriggerleft || axis == pad::kTriggerright; }

// The sign is reduced to -1 or 1, with zero counting as 1, because PadButton's equality compares
// it: the same direction must not come in two forms.
PadButton StickDirection(PadAxisCode axis, int sign) { return PadButton{true, axis, sign < 0 ? -1 : 1}; }

// The flag only says "an axis", so the code has to separate sticks from triggers. Any axis code
// other than the two triggers counts as a stick.
bool IsStickDirection(const PadButton& button) { return button.trigger && !IsTriggerAxis(button.code); }

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (const auto& [keyName, code] : Keys())
    if (SameIgnoringCase(keyName, name)) return code;
  return std::nullopt;
}

std::string KeyName(KeyCode key) {
  for (const auto& [keyName, code] : Keys())
    if (code == key) return keyName;
  // A fallback for codes outside the table, such as "scancode 100"; KeyFromName does not read this
  // form back.
  return "scancode " + std::to_string(int(key));
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (const auto& [padName, code] : kPadButtons)
    if (SameIgnoringCase(padName, name)) return PadButton{false, code};
  // A trigger is written without a sign and keeps the default of 1.
  if (auto axis = PadAxisFromName(name); axis && IsTriggerAxis(*axis)) return PadButton{true, *axis};
  // A stick direction: the axis name and its sign.
  if (name.size() > 1 && (name.back() == '-' || name.back() == '+'))
    if (auto axis = PadAxisFromName(name.substr(0, name.size() - 1)); axis && !IsTriggerAxis(*axis))
      return StickDirection(*axis, name.back() == '-' ? -1 : 1);
  // A bare "leftx" ends here, since a stick needs a direction, and so does "lefttrigger+", since a
  // trigger takes no sign.
  return std::nullopt;
}

std::string PadButtonName(PadButton button) {
  // Tested before the plain trigger case, which would drop the sign and write "leftx", a name
  // PadButtonFromName refuses.
  if (IsStickDirection(button)) return PadAxisName(PadAxisCode(button.code)) + (button.sign < 0 ? "-" : "+");
  if (button.trigger) return PadAxisName(PadAxisCode(button.code));
  for (const auto& [padName, code] : kPadButtons)
    if (code == button.code) return padName;
  return "button " + std::to_string(button.code);
}

// Accepts triggers as well as sticks, so a caller that wants only one kind must check with
// IsTriggerAxis, as PadButtonFromName does.
std::optional<PadAxisCode> PadAxisFromName(std::string_view name) {
  for (const auto& [padName, code] : kPadAxes)
    if (SameIgnoringCase(padName, name)) return code;
  return std::nullopt;
}

std::string PadAxisName(PadAxisCode axis) {
  for (const auto& [padName, code] : kPadAxes)
    if (code == axis) return padName;
  return "axis " + std::to_string(int(axis));
}

}  // namespace rp
