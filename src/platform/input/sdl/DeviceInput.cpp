/*
 * Finds or creates the keyboard and controller sources of an input system, and answers questions
 * about the devices of the running engine. KeyboardOf and GamepadsOf add a missing source; the
 * queries use FindSource, so asking does not create one.
 */
#include "platform/input/sdl/DeviceInput.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/ControlLabels.h"
#include "platform/input/InputSystem.h"

namespace rp {
namespace {

template <class T>
T& SourceOf(InputSystem& input) {
  // Repeated calls return the same source, so a device is not sampled twice.
  if (T* found = input.FindSource<T>()) return *found;
  return input.AddDeviceSource(std::make_unique<T>());
}

}  // namespace

KeyboardInput& KeyboardOf(InputSystem& input) { return SourceOf<KeyboardInput>(input); }
GamepadInput& GamepadsOf(InputSystem& input) { return SourceOf<GamepadInput>(input); }

namespace {

InputSystem* RunningInput() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSubsystem<InputSystem>() : nullptr;
}

const GamepadInput* RunningPads() {
  InputSystem* input = RunningInput();
  return input ? input->FindSource<GamepadInput>() : nullptr;
}

}  // namespace

bool PlaysOnKeyboard(int player) {
  InputSystem* input = RunningInput();
  if (!input || !input->FindSource<KeyboardInput>()) return false;
  // Both actions need a key label; one alone is not enough.
  return !ButtonLabel(player, "Drop").key.empty() && !ButtonLabel(player, "Clear").key.empty();
}

int ConnectedPads() {
  const GamepadInput* pads = RunningPads();
  // Pads still waiting for a free player are counted as well.
  return pads ? static_cast<int>(pads->pads().size()) : 0;
}

bool PlaysOnPad(int player) {
  const GamepadInput* pads = RunningPads();
  if (!pads) return false;
  for (const GamepadInput::PadInfo& pad : pads->pads())
    if (pad.player == player) return true;
  return false;
}

}  // namespace rp
