/*
 * Keeps one shared set of input readers that forward to Input; it is returned by reference, so a
 * change to it reaches everyone holding that reference.
 */
#include "players/PlayerActions.h"

#include "platform/input/Input.h"

namespace rp {

PlayerActions& DefaultPlayerActions() {
  static PlayerActions actions{
      [](int player, std::string_view action) { return Input::GetAxis(player, action); },
      [](int player, std::string_view action) { return Input::GetButtonDown(player, action); },
      [](int player, std::string_view action) { return Input::GetButton(player, action); },
  };
  return actions;
}

}  // namespace rp
