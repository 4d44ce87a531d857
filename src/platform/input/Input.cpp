/*
 * Forwards game code's reads to the InputSystem of the current engine, which is looked up on each
 * call rather than kept. InputPlayer holds only its index and goes through the same static
 * functions. Without an engine or an input system, axes read as 0 and buttons as false.
 */
#include "platform/input/Input.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputSystem.h"

namespace rp {
namespace {

InputSystem* Current() {
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  if (!input) {
    // Game code running without input (a test that added none): say so once, read nothing.
    static bool reported = false;
    if (!reported) Log::Error("input read with no input system running; every action reads as idle");
    reported = true;
  }
  return input;
}

}  // namespace

float Input::GetAxis(int player, std::string_view action) {
  InputSystem* input = Current();
  return input ? input->GetAxis(player, action) : 0.0f;
}

bool Input::GetButtonDown(int player, std::string_view action) {
  InputSystem* input = Current();
  return input && input->GetButtonDown(player, action);
}

bool Input::GetButton(int player, std::string_view action) {
  InputSystem* input = Current();
  return input && input->GetButton(player, action);
}

InputPlayer Input::Player(int player) {
  // A bad index is reported but still wrapped, so the caller gets a record carrying that index.
  // For 4 the message reads "input player 4 is outside 0..3".
  if (!IsInputPlayer(player))
    if (InputSystem* input = Current()) {
      const std::string p = std::to_string(player);
      input->ReportOnce("player " + p, "input player " + p + " is outside 0.." + std::to_string(kInputPlayers - 1));
    }
  return InputPlayer(player);
}

float InputPlayer::GetAxis(std::string_view action) const { return Input::GetAxis(id_, action); }
bool InputPlayer::GetButtonDown(std::string_view action) const { return Input::GetButtonDown(id_, action); }
bool InputPlayer::GetButton(std::string_view action) const { return Input::GetButton(id_, action); }

}  // namespace rp
