#pragma once
// How a court player reads its named input actions. The game wires these to the input-mapping
// library once (WirePlayerActions); until then every action reads as idle.
#include <functional>
#include <string_view>

namespace rp {

struct PlayerActions {
  std::function<float(int player, std::string_view action)> axis;
  std::function<bool(int player, std::string_view action)> buttonDown;  // pressed this frame
  std::function<bool(int player, std::string_view action)> button;      // held

  float Axis(int player, std::string_view action) const { return axis ? axis(player, action) : 0.0f; }
  bool ButtonDown(int player, std::string_view action) const { return buttonDown && buttonDown(player, action); }
  bool Button(int player, std::string_view action) const { return button && button(player, action); }
};

// The actions new court players read from.
PlayerActions& DefaultPlayerActions();

}  // namespace rp
