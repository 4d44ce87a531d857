#pragma once
// How a court player reads its named input actions: by default from the input-mapping
// library (Input); a test may give one player its own.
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

// The actions new court players read from: the input-mapping library.
PlayerActions& DefaultPlayerActions();

}  // namespace rp
