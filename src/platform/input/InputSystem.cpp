/*
 * Merges what the registered sources report into one stored frame of actions per player and
 * answers queries from that frame. Events go to the sources through HandleEvent; PollEvents then
 * collects the sources, works out button edges, lets playback replace the result and passes it to
 * the recorder. Queries by name are checked in Resolve before they reach the typed accessors,
 * which read the stored frame without logging.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

namespace rp {
namespace {

float ClampAxis(float value) {
  // NaN would pass through std::clamp unchanged and an infinity would become a full push; both
  // count as no input.
  if (!std::isfinite(value)) return 0.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

// The shared pointer holds this object's address without owning the object. self_ is the last
// member, so it is destroyed first and listeners go quiet before the sources are gone.
InputSystem::InputSystem() : self_(std::make_shared<InputSystem*>(this)) {
  scripted_ = &AddSource(std::make_unique<ScriptedInput>());
}

InputSystem::EventListener InputSystem::Listener() {
  std::weak_ptr<InputSystem*> weak = self_;
  return [weak](const SDL_Event& event) {
    if (auto self = weak.lock()) (*self)->HandleEvent(event);
  };
}

InputSystem::~InputSystem() = default;

void InputSystem::AddSourceImpl(std::unique_ptr<InputSource> source, bool device) {
  source->ApplyBindings(bindings_);
  // With two devices ahead of the scripted source, a third device goes in at index 2 and the
  // scripted source moves to 3.
  if (device)
    sources_.insert(sources_.begin() + std::ptrdiff_t(deviceSources_++), std::move(source));
  else
    sources_.push_back(std::move(source));
}

void InputSystem::HandleEvent(const SDL_Event& event) {
  for (auto& source : sources_) source->HandleEvent(event);
}

void InputSystem::PollEvents() {
  FrameSample combined{};
  for (auto& source : sources_) {
    FrameSample sample{};
    source->Collect(sample);
    for (int p = 0; p < kInputPlayers; ++p) {
      for (int a = 0; a < kAxisCount; ++a) {
        const float value = ClampAxis(sample[p].axes[a]);
        // The comparison is strict, so the earlier source keeps a tie: a device's -1 stands
        // against a scripted +1.
        if (std::fabs(value) > std::fabs(combined[p].axes[a])) combined[p].axes[a] = value;
      }
      for (int b = 0; b < kButtonCount; ++b) {
        combined[p].held[b] = combined[p].held[b] || sample[p].held[b];
        combined[p].pressed[b] = combined[p].pressed[b] || sample[p].pressed[b];
      }
    }
  }
  for (int p = 0; p < kInputPlayers; ++p) {
    PlayerInputFrame& actions = actions_[p];
    actions.axes = combined[p].axes;
    for (int b = 0; b < kButtonCount; ++b) {
      const bool held = combined[p].held[b];
      actions.held[b] = held;
      // The pressed flag catches a tap that ended before Collect, when held is false again and
      // shows no edge.
      actions.down[b] = (held && !previousHeld_[p][b]) || combined[p].pressed[b];
      previousHeld_[p][b] = held;
    }
  }
  // previousHeld_ follows the sources during playback too, so a button still held when playback
  // ends does not read as a new press.
  if (playback_) {
    InputFrame played{};
    // The feed may have filled part of the frame before returning false, so the frame is cleared.
    if (!playback_(played)) played = InputFrame{};
    for (PlayerInputFrame& player : played)
      for (float& axis : player.axes) axis = ClampAxis(axis);
    actions_ = played;
  }
  if (recorder_) recorder_(actions_);
}

void InputSystem::LoadBindings(const std::filesystem::path& defaults, const std::filesystem::path& userFile) {
  SetBindings(LoadInputBindings(defaults, userFile));
}

void InputSystem::SetBindings(const InputBindings& bindings) {
  bindings_ = bindings;
  for (auto& source : sources_) source->ApplyBindings(bindings_);
}

void InputSystem::ReportOnce(const std::string& key, const std::string& message) {
  if (reported_.insert(key).second) Log::Error(message);
}

bool InputSystem::Resolve(int player, std::string_view name, bool wantAxis, Action& out) {
  if (!IsInputPlayer(player)) {
    const std::string p = std::to_string(player);
    ReportOnce("player " + p, "input player " + p + " is outside 0.." + std::to_string(kInputPlayers - 1));
    return false;
  }
  const std::optional<Action> action = ActionFromName(name);
  if (!action) {
    const std::string n(name);
    ReportOnce("action " + n, "unknown input action \"" + n + "\"");
    return false;
  }
  if (IsAxis(*action) != wantAxis) {
    const std::string n(name);
    ReportOnce("kind " + n, "input action \"" + n + "\" is " + (wantAxis ? "a button, not an axis" : "an axis, not a button"));
    return false;
  }
  // Written on success alone: callers leave their Action uninitialised and must test the result
  // before reading it.
  out = *action;
  return true;
}

float InputSystem::GetAxis(int player, std::string_view action) {
  Action a;
  return Resolve(player, action, true, a) ? Axis(player, a) : 0.0f;
}

bool InputSystem::GetButtonDown(int player, std::string_view action) {
  Action a;
  return Resolve(player, action, false, a) && ButtonDown(player, a);
}

bool InputSystem::GetButton(int player, std::string_view action) {
  Action a;
  return Resolve(player, action, false, a) && Button(player, a);
}

float InputSystem::Axis(int player, Action action) const {
  if (!IsInputPlayer(player) || !IsAxis(action)) return 0.0f;
  return actions_[player].axes[AxisIndex(action)];
}

bool InputSystem::ButtonDown(int player, Action action) const {
  if (!IsInputPlayer(player) || IsAxis(action)) return false;
  return actions_[player].down[ButtonIndex(action)];
}

bool InputSystem::Button(int player, Action action) const {
  if (!IsInputPlayer(player) || IsAxis(action)) return false;
  return actions_[player].held[ButtonIndex(action)];
}

}  // namespace rp
