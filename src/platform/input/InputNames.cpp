#include "platform/input/InputNames.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace rp {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

using KeyTable = std::vector<std::pair<std::string, SDL_Scancode>>;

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
    table.emplace_back(std::string(1, letter), SDL_Scancode(SDL_SCANCODE_A + i));
  }
  // SDL orders the digit row 1..9 then 0, and the keypad likewise.
  for (int i = 0; i < 9; ++i) {
    const char digit[2] = {char('1' + i), '\0'};
    table.emplace_back(digit, SDL_Scancode(SDL_SCANCODE_1 + i));
    table.emplace_back(prefixed("Keypad ", digit), SDL_Scancode(SDL_SCANCODE_KP_1 + i));
  }
  table.emplace_back("0", SDL_SCANCODE_0);
  table.emplace_back("Keypad 0", SDL_SCANCODE_KP_0);
  for (int i = 0; i < 12; ++i)
    table.emplace_back(prefixed("F", std::to_string(i + 1)), SDL_Scancode(SDL_SCANCODE_F1 + i));
  const std::pair<const char*, SDL_Scancode> named[] = {
      {"Return", SDL_SCANCODE_RETURN},       {"Escape", SDL_SCANCODE_ESCAPE},
      {"Backspace", SDL_SCANCODE_BACKSPACE}, {"Tab", SDL_SCANCODE_TAB},
      {"Space", SDL_SCANCODE_SPACE},         {"-", SDL_SCANCODE_MINUS},
      {"=", SDL_SCANCODE_EQUALS},            {"[", SDL_SCANCODE_LEFTBRACKET},
      {"]", SDL_SCANCODE_RIGHTBRACKET},      {"\\", SDL_SCANCODE_BACKSLASH},
      {";", SDL_SCANCODE_SEMICOLON},         {"'", SDL_SCANCODE_APOSTROPHE},
      {"`", SDL_SCANCODE_GRAVE},             {",", SDL_SCANCODE_COMMA},
      {".", SDL_SCANCODE_PERIOD},            {"/", SDL_SCANCODE_SLASH},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},   {"Insert", SDL_SCANCODE_INSERT},
      {"Home", SDL_SCANCODE_HOME},           {"PageUp", SDL_SCANCODE_PAGEUP},
      {"Delete", SDL_SCANCODE_DELETE},       {"End", SDL_SCANCODE_END},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},   {"Right", SDL_SCANCODE_RIGHT},
      {"Left", SDL_SCANCODE_LEFT},           {"Down", SDL_SCANCODE_DOWN},
      {"Up", SDL_SCANCODE_UP},               {"Keypad /", SDL_SCANCODE_KP_DIVIDE},
      {"Keypad *", SDL_SCANCODE_KP_MULTIPLY}, {"Keypad -", SDL_SCANCODE_KP_MINUS},
      {"Keypad +", SDL_SCANCODE_KP_PLUS},    {"Keypad Enter", SDL_SCANCODE_KP_ENTER},
      {"Keypad .", SDL_SCANCODE_KP_PERIOD},  {"Left Ctrl", SDL_SCANCODE_LCTRL},
      {"Left Shift", SDL_SCANCODE_LSHIFT},   {"Left Alt", SDL_SCANCODE_LALT},
      {"Right Ctrl", SDL_SCANCODE_RCTRL},    {"Right Shift", SDL_SCANCODE_RSHIFT},
      {"Right Alt", SDL_SCANCODE_RALT},
  };
  for (const auto& [name, code] : named) table.emplace_back(name, code);
  // Spelled-out names for the punctuation keys, read but never written back.
  const std::pair<const char*, SDL_Scancode> aliases[] = {
      {"Enter", SDL_SCANCODE_RETURN},          {"Esc", SDL_SCANCODE_ESCAPE},
      {"Minus", SDL_SCANCODE_MINUS},           {"Equals", SDL_SCANCODE_EQUALS},
      {"LeftBracket", SDL_SCANCODE_LEFTBRACKET}, {"RightBracket", SDL_SCANCODE_RIGHTBRACKET},
      {"Backslash", SDL_SCANCODE_BACKSLASH},   {"Semicolon", SDL_SCANCODE_SEMICOLON},
      {"Apostrophe", SDL_SCANCODE_APOSTROPHE}, {"Grave", SDL_SCANCODE_GRAVE},
      {"Comma", SDL_SCANCODE_COMMA},           {"Period", SDL_SCANCODE_PERIOD},
      {"Slash", SDL_SCANCODE_SLASH},
  };
  for (const auto& [name, code] : aliases) table.emplace_back(name, code);
  return table;
}

const KeyTable& Keys() {
  static const KeyTable table = MakeKeyTable();
  return table;
}

constexpr std::pair<const char*, SDL_GameControllerButton> kPadButtons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"guide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftstick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"rightstick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

constexpr std::pair<const char*, SDL_GameControllerAxis> kPadAxes[] = {
    {"leftx", SDL_CONTROLLER_AXIS_LEFTX},
    {"lefty", SDL_CONTROLLER_AXIS_LEFTY},
    {"rightx", SDL_CONTROLLER_AXIS_RIGHTX},
    {"righty", SDL_CONTROLLER_AXIS_RIGHTY},
    {"lefttrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"righttrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

bool IsTrigger(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

}  // namespace

std::optional<SDL_Scancode> KeyFromName(std::string_view name) {
  for (const auto& [keyName, code] : Keys())
    if (SameIgnoringCase(keyName, name)) return code;
  return std::nullopt;
}

std::string KeyName(SDL_Scancode key) {
  for (const auto& [keyName, code] : Keys())
    if (code == key) return keyName;
  return "scancode " + std::to_string(int(key));
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (const auto& [padName, code] : kPadButtons)
    if (SameIgnoringCase(padName, name)) return PadButton{false, code};
  if (auto axis = PadAxisFromName(name); axis && IsTrigger(*axis)) return PadButton{true, *axis};
  return std::nullopt;
}

std::string PadButtonName(PadButton button) {
  if (button.trigger) return PadAxisName(SDL_GameControllerAxis(button.code));
  for (const auto& [padName, code] : kPadButtons)
    if (code == button.code) return padName;
  return "button " + std::to_string(button.code);
}

std::optional<SDL_GameControllerAxis> PadAxisFromName(std::string_view name) {
  for (const auto& [padName, code] : kPadAxes)
    if (SameIgnoringCase(padName, name)) return code;
  return std::nullopt;
}

std::string PadAxisName(SDL_GameControllerAxis axis) {
  for (const auto& [padName, code] : kPadAxes)
    if (code == axis) return padName;
  return "axis " + std::to_string(int(axis));
}

}  // namespace rp
