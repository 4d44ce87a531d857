/*
 * Finds or creates the two device sources of an input system, and looks up whether a player has a
 * controller.
 */
#include "platform/input/sdl/DeviceInput.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace rp {
namespace {

template <class T>
T& SourceOf(InputSystem& input) {
  // Searching first keeps one source per type, however often it is asked for.
  if (T* found = input.FindSource<T>()) return *found;
  return input.AddDeviceSource(std::make_unique<T>());
}

}  // namespace

KeyboardInput& KeyboardOf(InputSystem& input) { return SourceOf<KeyboardInput>(input); }
GamepadInput& GamepadsOf(InputSystem& input) { return SourceOf<GamepadInput>(input); }

bool PlaysOnPad(int player) {
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  // FindSource rather than GamepadsOf, so that asking never adds a controller source.
  const GamepadInput* pads = input ? input->FindSource<GamepadInput>() : nullptr;
  if (!pads) return false;
  for (const GamepadInput::PadInfo& pad : pads->pads())
    if (pad.player == player) return true;
  return false;
}

}  // namespace rp
