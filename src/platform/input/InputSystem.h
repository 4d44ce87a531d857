#pragma once
// Turns every input source into this frame's named actions for input players 0..3.
// Add it after the EventPump: in PollEvents the pump has delivered the frame's events, and
// this collects every source and combines them (axes: the largest magnitude wins, clamped
// to −1..1; buttons: OR). A button reads as pressed in exactly one frame per press: on the
// rising edge between frames, or once for a press and release inside one frame.
//
// Sources: the keyboard and game controllers (fed by the pump's events), the scripted source
// for tests and the autopilot, and whatever AddSource adds (on-screen sticks).
// Game code reads the actions through Input (Input.h), not through this class.
//
// Wiring in a windowed run (headless runs skip the pump and the controllers):
//   engine.AddSubsystem(std::make_unique<EventPump>());   // or the window adds it
//   auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
//   input.gamepads().StartControllers();
//   input.LoadBindings(DataPath("input.toml"), StorePaths::configDir() / "input.toml");
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"

namespace rp {

class EventPump;
class GamepadInput;
class KeyboardInput;
class ScriptedInput;

class InputSystem : public Subsystem {
 public:
  // Listens to `pump`, or to the current engine's EventPump when none is given (headless
  // engines have none: then only scripted and added sources report).
  explicit InputSystem(EventPump* pump = nullptr);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem() override;

  void PollEvents() override;
  // Starts listening to the pump's events (done by the constructor when it finds one; an
  // input system made before its pump connects at its first frame instead).
  void ConnectTo(EventPump& pump);
  // Passes a platform event to every source (the pump's listener calls this).
  void HandleEvent(const SDL_Event& event);

  // Takes part from the next frame on. Returns the source for the caller to keep driving.
  template <class T>
  T& AddSource(std::unique_ptr<T> source) {
    T& ref = *source;
    AddSourceImpl(std::move(source));
    return ref;
  }

  ScriptedInput& scripted() { return *scripted_; }
  KeyboardInput& keyboard() { return *keyboard_; }
  GamepadInput& gamepads() { return *gamepads_; }

  // `defaults` is data/input.toml; `userFile` is <config dir>/input.toml (may be missing,
  // or empty for none). See InputBindings.h for what happens with broken files.
  void LoadBindings(const std::filesystem::path& defaults, const std::filesystem::path& userFile);
  void SetBindings(const InputBindings& bindings);
  const InputBindings& bindings() const { return bindings_; }

  // This frame's actions. Unknown names, players outside 0..3 and asking an axis for a
  // button (or the reverse) give 0 / false and log one error per name.
  float GetAxis(int player, std::string_view action);
  bool GetButtonDown(int player, std::string_view action);
  bool GetButton(int player, std::string_view action);

  float Axis(int player, Action action) const;
  bool ButtonDown(int player, Action action) const;
  bool Button(int player, Action action) const;

  // Logs `message` once per `key` for this input system's lifetime.
  void ReportOnce(const std::string& key, const std::string& message);

 private:
  struct PlayerActions {
    std::array<float, kAxisCount> axes{};
    std::array<bool, kButtonCount> held{};
    std::array<bool, kButtonCount> down{};
  };

  void AddSourceImpl(std::unique_ptr<InputSource> source);
  bool Resolve(int player, std::string_view name, bool wantAxis, Action& out);

  std::vector<std::unique_ptr<InputSource>> sources_;
  ScriptedInput* scripted_ = nullptr;
  KeyboardInput* keyboard_ = nullptr;
  GamepadInput* gamepads_ = nullptr;
  InputBindings bindings_ = InputBindings::BuiltIn();
  std::array<PlayerActions, kInputPlayers> actions_{};
  std::array<std::array<bool, kButtonCount>, kInputPlayers> previousHeld_{};
  std::unordered_set<std::string> reported_;
  // The pump's listener holds only a weak reference, so it goes quiet once we are gone.
  std::shared_ptr<InputSystem*> self_;
  EventPump* pump_ = nullptr;
};

}  // namespace rp
