#pragma once
// What the on-screen sticks and buttons hold for each input player (0..3): the two move
// axes and the four shot/jump buttons, under the input actions' names. The input system
// reads it as one of its sources; "pressed this frame" is found by comparing pressCount
// between frames, so a tap shorter than a frame still counts.
#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace rp {

class TouchInputState {
 public:
  static constexpr int kPlayers = 4;
  static constexpr std::array<std::string_view, 4> kButtons{"Clear", "Drive", "Drop", "Jump"};
  static constexpr std::string_view kHorizontal = "Move Horizontal";
  static constexpr std::string_view kVertical = "Move Vertical";

  // The one state of the process (there is one screen).
  static TouchInputState& instance();

  // The stick in its own frame as the person sees it: x right +, y up +, each -1..1.
  void SetStick(int player, glm::vec2 value);
  glm::vec2 stick(int player) const;
  // The action values: "Move Horizontal" grows toward the person's left like every binding
  // of that action (so it is -x), "Move Vertical" is y. 0 for an unknown axis name or player.
  float Axis(int player, std::string_view axis) const;

  // Several on-screen buttons may feed one action: it is held while any of them is.
  void Press(int player, std::string_view button);
  void Release(int player, std::string_view button);
  bool Held(int player, std::string_view button) const;
  std::uint32_t PressCount(int player, std::string_view button) const;

  void Reset();

 private:
  static int ButtonIndex(std::string_view button);
  static bool ValidPlayer(int player) { return player >= 0 && player < kPlayers; }

  struct Player {
    glm::vec2 stick{0.0f};
    std::array<int, 4> holders{};
    std::array<std::uint32_t, 4> presses{};
  };
  std::array<Player, kPlayers> players_{};
};

}  // namespace rp
