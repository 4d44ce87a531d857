#pragma once
// The game's named input actions and the input players that carry them. Game code names
// actions by their strings ("Move Horizontal", "Drop", ...); the engine side uses the enum.
#include <array>
#include <optional>
#include <string_view>

namespace rp {

// Input players 0..3: one per person on the court.
inline constexpr int kInputPlayers = 4;

enum class Action { MoveHorizontal, MoveVertical, Clear, Drive, Drop, Jump };
inline constexpr int kActionCount = 6;

// Axes come first in the enum, so an axis's index is its enum value and a button's index
// is its enum value minus kAxisCount.
inline constexpr int kAxisCount = 2;
inline constexpr int kButtonCount = kActionCount - kAxisCount;

inline constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "Move Horizontal", "Move Vertical", "Clear", "Drive", "Drop", "Jump"};

constexpr std::string_view ActionName(Action action) { return kActionNames[static_cast<int>(action)]; }
constexpr bool IsAxis(Action action) { return static_cast<int>(action) < kAxisCount; }
constexpr int AxisIndex(Action action) { return static_cast<int>(action); }
constexpr int ButtonIndex(Action action) { return static_cast<int>(action) - kAxisCount; }
constexpr Action ButtonAction(int buttonIndex) { return static_cast<Action>(buttonIndex + kAxisCount); }

// Exact, case-sensitive match: the names are a contract with the game code.
std::optional<Action> ActionFromName(std::string_view name);

constexpr bool IsInputPlayer(int player) { return player >= 0 && player < kInputPlayers; }

}  // namespace rp
