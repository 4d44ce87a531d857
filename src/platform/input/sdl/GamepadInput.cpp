#include "platform/input/sdl/GamepadInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/Log.h"

namespace rp {
namespace {

// SdlTypes.h repeats these without SDL's headers.
static_assert(kSdlPadButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(std::is_same_v<SDL_JoystickID, Sint32>);

constexpr float kAxisFull = 32767.0f;
// A trigger or a stick direction used as a button counts once pushed past half way.
constexpr Sint16 kTriggerPressed = 16384;

// Raw values span −32768..32767, so a full negative push gives slightly less than −1 before the
// clamp.
float Normalised(Sint16 raw) { return std::clamp(raw / kAxisFull, -1.0f, 1.0f); }

// The other axis of the same stick, for a round dead zone; the axis itself for triggers.
SDL_GameControllerAxis Partner(SDL_GameControllerAxis axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return SDL_CONTROLLER_AXIS_LEFTY;
    case SDL_CONTROLLER_AXIS_LEFTY: return SDL_CONTROLLER_AXIS_LEFTX;
    case SDL_CONTROLLER_AXIS_RIGHTX: return SDL_CONTROLLER_AXIS_RIGHTY;
    case SDL_CONTROLLER_AXIS_RIGHTY: return SDL_CONTROLLER_AXIS_RIGHTX;
    default: return axis;
  }
}

void KeepLarger(float& into, float value) {
  // On equal magnitude the value already there stays.
  if (std::fabs(value) > std::fabs(into)) into = value;
}

}  // namespace

GamepadInput::~GamepadInput() {
  if (!SdlReady()) return;  // shut down under us: the handles went with it
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
  // Only the start made by StartControllers is undone here, and only after the pads are closed.
  if (startedSdl_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::StartControllers() {
  if (startedSdl_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error(std::string("game controllers unavailable: ") + SDL_GetError());
    return false;
  }
  startedSdl_ = true;
  // Set before any event arrives, so HandleEvent does not scan again. Added events still queued
  // for these pads are dropped by the id check in Open.
  scanned_ = true;
  OpenConnected();
  return true;
}

bool GamepadInput::SdlReady() const { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }

void GamepadInput::HandleEvent(const SDL_Event& event) {
  // Covers a controller subsystem started elsewhere: the first event after that opens the pads
  // already plugged in, then is handled as usual.
  if (!scanned_) {
    if (!SdlReady()) return;
    scanned_ = true;
    OpenConnected();
  }
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);  // a device index here
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);  // an instance id here
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // Only presses are latched, as Held asks SDL for the current state. The range check protects
      // the index into wentDown.
      for (Pad& pad : pads_)
        if (pad.id == event.cbutton.which && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
          pad.wentDown[event.cbutton.button] = true;
      break;
    default:
      break;
  }
}

void GamepadInput::OpenConnected() {
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) Open(i);
}

void GamepadInput::Open(int deviceIndex) {
  // The device may be gone by the time its event is read, so the index is checked against the
  // current list.
  if (deviceIndex < 0 || deviceIndex >= SDL_NumJoysticks() || !SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as pads come and go; the instance id stays with a pad while it is
  // connected.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (const Pad& pad : pads_)
    if (pad.id == id) return;  // opened already by the start-up scan
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Error(std::string("could not open game controller: ") + SDL_GetError());
    return;
  }
  Pad pad;
  pad.controller = controller;
  pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const char* name = SDL_GameControllerName(controller);
  pad.name = name ? name : "game controller";
  pads_.push_back(std::move(pad));
  AssignFreePlayers();
}

void GamepadInput::Close(SDL_JoystickID id) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.id == id; });
  // Removal is also reported for devices that were never opened here.
  if (it == pads_.end()) return;
  Log::Debug("game controller \"" + it->name + "\" left input player " + std::to_string(it->player));
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  // The freed number goes to the first waiting pad, and the others keep theirs. With players 0..3
  // taken and a fifth pad waiting, losing player 1 makes the fifth pad player 1.
  AssignFreePlayers();
}

void GamepadInput::AssignFreePlayers() {
  for (Pad& pad : pads_) {
    if (pad.player >= 0) continue;
    // Rebuilt for each pad, so a number given out earlier in this loop counts as taken.
    std::array<bool, kInputPlayers> taken{};
    for (const Pad& other : pads_)
      if (other.player >= 0) taken[other.player] = true;
    const auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) return;  // four pads play; the rest wait
    pad.player = static_cast<int>(free - taken.begin());
    pad.wentDown = {};  // presses made while waiting are not the new player's
    SDL_GameControllerSetPlayerIndex(pad.controller, pad.player);  // player lights, where the pad has them
    Log::Debug("game controller \"" + pad.name + "\" joined as input player " + std::to_string(pad.player));
  }
}

float GamepadInput::Stick(const Pad& pad, int axisIndex) const {
  const auto axis = static_cast<SDL_GameControllerAxis>(axisIndex);
  const float value = Normalised(SDL_GameControllerGetAxis(pad.controller, axis));
  const SDL_GameControllerAxis partner = Partner(axis);
  const float other = partner == axis ? 0.0f : Normalised(SDL_GameControllerGetAxis(pad.controller, partner));
  // Round dead zone over the whole stick, rescaled so the usable travel still spans 0..1:
  // a diagonal push then reads the same as a straight one of equal travel.
  const float magnitude = std::min(1.0f, std::hypot(value, other));
  const float deadZone = bindings_.deadZone;
  // Magnitude is at most 1, so a dead zone of 1 or more ends here and the division below has a
  // positive divisor.
  if (magnitude <= deadZone || magnitude == 0.0f) return 0.0f;
  // With a dead zone of 0.2, a straight push of 0.6 gives (0.6 − 0.2) / 0.8 = 0.5. A push of x
  // 0.3, y 0.4 has magnitude 0.5, scales to 0.375, and x reads 0.6 × 0.375 = 0.225.
  const float scaled = (magnitude - deadZone) / (1.0f - deadZone);
  return std::clamp(value / magnitude * scaled, -1.0f, 1.0f);
}

bool GamepadInput::Held(const Pad& pad, PadButton button) const {
  if (button.trigger)
    return button.sign * int(SDL_GameControllerGetAxis(pad.controller, SDL_GameControllerAxis(button.code))) >=
           kTriggerPressed;
  return SDL_GameControllerGetButton(pad.controller, SDL_GameControllerButton(button.code)) != 0;
}

void GamepadInput::Sample(Pad& pad, ActionSample& out) const {
  for (int a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    const ActionBinding& binding = bindings_.of(pad.player, action);
    if (IsAxis(action)) {
      float value = 0.0f;
      // `invert` flips the stick only; the buttons below keep their own direction.
      if (binding.padAxis) value = Stick(pad, *binding.padAxis) * (binding.invert ? -1.0f : 1.0f);
      // With buttons for both directions held and the stick centred, the positive one wins because
      // it is tried first.
      for (PadButton b : binding.padPositive)
        if (Held(pad, b)) KeepLarger(value, 1.0f);
      for (PadButton b : binding.padNegative)
        if (Held(pad, b)) KeepLarger(value, -1.0f);
      KeepLarger(out.axis(action), value);
    } else {
      for (PadButton b : binding.padButtons) {
        if (Held(pad, b)) out.heldButton(action) = true;
        // wentDown is indexed by button number, so a trigger's axis number must not be used on it.
        // A trigger's press comes from the change in held state that InputSystem sees.
        if (!b.trigger && pad.wentDown[b.code]) out.pressedButton(action) = true;
      }
    }
  }
}

void GamepadInput::Collect(FrameSample& frame) {
  if (pads_.empty()) return;
  if (!SdlReady()) {
    // SDL was shut down under us: its handles are gone, so forget them without closing.
    pads_.clear();
    // Lets HandleEvent scan again once the subsystem is back.
    scanned_ = false;
    return;
  }
  for (Pad& pad : pads_) {
    if (pad.player >= 0) Sample(pad, frame[pad.player]);
    // Cleared for waiting pads too, so their presses do not pile up.
    pad.wentDown = {};
  }
}

std::vector<GamepadInput::PadInfo> GamepadInput::pads() const {
  std::vector<PadInfo> out;
  // Waiting pads are listed as well, with a negative player.
  for (const Pad& pad : pads_) out.push_back({pad.id, pad.player, pad.name});
  return out;
}

int GamepadInput::PlayerOfPad(SDL_JoystickID id) const {
  for (const Pad& pad : pads_)
    if (pad.id == id) return pad.player;
  return -1;
}

}  // namespace rp
