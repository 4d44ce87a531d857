#pragma once
// What game code reads: this frame's named actions of input players 0..3.
//   axes    "Move Horizontal", "Move Vertical"   −1..1 (right / up positive)
//   buttons "Clear", "Drive", "Drop"              act on GetButtonDown (pressed this frame)
//           "Jump"                                act on GetButton (held)
// Unknown names and players outside 0..3 read as 0 / false; each is logged once.
#include <string_view>

namespace rp {

// One input player's record, fetched once by index and kept.
class InputPlayer {
 public:
  explicit InputPlayer(int id = 0) : id_(id) {}
  int id() const { return id_; }
  float GetAxis(std::string_view action) const;
  bool GetButtonDown(std::string_view action) const;
  bool GetButton(std::string_view action) const;

 private:
  int id_;
};

struct Input {
  static float GetAxis(int player, std::string_view action);
  // True in exactly one frame per press.
  static bool GetButtonDown(int player, std::string_view action);
  static bool GetButton(int player, std::string_view action);
  static InputPlayer Player(int player);
};

}  // namespace rp
