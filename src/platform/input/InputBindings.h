#pragma once
// Which keys and controller inputs drive each action of each input player.
// data/input.toml holds the shipped defaults; a user file of the same form in the config
// folder overrides them per action. Both are outside data: a broken file is logged and
// ignored as a whole, never half applied.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputNames.h"

namespace rp {

struct ActionBinding {
  // Button actions: any of these holds the action.
  std::vector<KeyCode> keys;
  std::vector<PadButton> padButtons;
  // Axis actions: these push the axis to −1 / +1 ...
  std::vector<KeyCode> keysNegative;
  std::vector<KeyCode> keysPositive;
  std::vector<PadButton> padNegative;
  std::vector<PadButton> padPositive;
  // ... and this controller axis reads it continuously (sign flipped when `invert`).
  std::optional<PadAxisCode> padAxis;
  bool invert = false;

  friend bool operator==(const ActionBinding&, const ActionBinding&) = default;
};

struct InputBindings {
  // Stick travel (fraction of full deflection, 0..1) that reads as zero.
  static constexpr float kDefaultDeadZone = 0.2f;
  float deadZone = kDefaultDeadZone;
  std::array<std::array<ActionBinding, kActionCount>, kInputPlayers> players{};

  ActionBinding& of(int player, Action action) { return players[player][static_cast<int>(action)]; }
  const ActionBinding& of(int player, Action action) const { return players[player][static_cast<int>(action)]; }

  // The bindings the game ships with, used when data/input.toml cannot be read.
  static InputBindings BuiltIn();

  friend bool operator==(const InputBindings&, const InputBindings&) = default;
};

// Reads a bindings document over `base`. Each action table in it replaces the fields it
// names and keeps the rest. On any problem every problem is logged with Log::Error and the
// result is empty. `origin` names the document in those messages.
std::optional<InputBindings> ApplyBindingsText(const InputBindings& base, std::string_view text,
                                               std::string_view origin);
// Same for a file; a missing file also gives an empty result (logged only when `required`).
std::optional<InputBindings> ApplyBindingsFile(const InputBindings& base, const std::filesystem::path& file,
                                               bool required);

// Built-in defaults, then the defaults file over them (the built-ins stay if it is broken),
// then the user file over that (ignored if broken; missing is fine; empty path: none).
InputBindings LoadInputBindings(const std::filesystem::path& defaults, const std::filesystem::path& userFile);

}  // namespace rp
