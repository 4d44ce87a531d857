#pragma once
// Turns every input source into this frame's named actions for input players 0..3. It
// collects every source once per frame in PollEvents and combines them (axes: the largest
// magnitude wins, clamped to −1..1; buttons: OR). A button reads as pressed in exactly one
// frame per press: on the rising edge between frames, or once for a press and release inside
// one frame.
//
// Sources: the scripted source for tests and the autopilot, and whatever AddSource adds. The
// keyboard and the game controllers belong to the window's side (platform/input/sdl): the
// event pump adds them and feeds them its events, so headless runs have neither. Game code
// reads the actions through Input (Input.h), not through this class.
//
// Wiring in a windowed run (headless runs skip the pump and the controllers):
//   engine.AddSubsystem(std::make_unique<EventPump>());   // or the window adds it
//   auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
//   GamepadsOf(input).StartControllers();
//   input.LoadBindings(DataPath("input.toml"), StorePaths::configDir() / "input.toml");
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSource.h"

namespace rp {

class ScriptedInput;

class InputSystem : public Subsystem {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem() override;

  void PollEvents() override;
  // A held frame plays and records nothing: the frame's actions stay as they were.
  void PollEventsHeld() override {}
  // Passes a platform event to every source.
  void HandleEvent(const SDL_Event& event);
  // A listener for the event pump that forwards to HandleEvent while this system lives and
  // goes quiet once it is gone.
  EventListener Listener();

  // Takes part from the next frame on. Returns the source for the caller to keep driving.
  template <class T>
  T& AddSource(std::unique_ptr<T> source) {
    T& ref = *source;
    AddSourceImpl(std::move(source), false);
    return ref;
  }
  // A keyboard or controller source: device sources are asked before the scripted source and
  // any added ones, in the order they came, so that on an axis tie the device wins.
  template <class T>
  T& AddDeviceSource(std::unique_ptr<T> source) {
    T& ref = *source;
    AddSourceImpl(std::move(source), true);
    return ref;
  }

  ScriptedInput& scripted() { return *scripted_; }
  // The first source of type T, or nullptr when there is none.
  template <class T>
  T* FindSource() const {
    for (const auto& source : sources_)
      if (auto* found = dynamic_cast<T*>(source.get())) return found;
    return nullptr;
  }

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

  // This frame's actions of all four input players, as game code reads them.
  const InputFrame& frame() const { return actions_; }
  // Called at the end of every PollEvents with the frame's actions (a replay's recorder), or
  // nothing when empty.
  using FrameTap = std::function<void(const InputFrame&)>;
  void SetRecorder(FrameTap recorder) { recorder_ = std::move(recorder); }
  // While set, the frame's actions come from `playback` instead of the sources (a replay);
  // the sources are still collected so their presses do not pile up. When it returns false
  // the frame has no input at all.
  using FrameFeed = std::function<bool(InputFrame&)>;
  void SetPlayback(FrameFeed playback) { playback_ = std::move(playback); }
  bool playingBack() const { return static_cast<bool>(playback_); }

  // Logs `message` once per `key` for this input system's lifetime.
  void ReportOnce(const std::string& key, const std::string& message);

 private:
  void AddSourceImpl(std::unique_ptr<InputSource> source, bool device);
  bool Resolve(int player, std::string_view name, bool wantAxis, Action& out);

  std::vector<std::unique_ptr<InputSource>> sources_;  // device sources first
  std::size_t deviceSources_ = 0;
  ScriptedInput* scripted_ = nullptr;
  InputBindings bindings_ = InputBindings::BuiltIn();
  InputFrame actions_{};
  FrameTap recorder_;
  FrameFeed playback_;
  std::array<std::array<bool, kButtonCount>, kInputPlayers> previousHeld_{};
  std::unordered_set<std::string> reported_;
  // The pump's listener holds only a weak reference, so it goes quiet once we are gone.
  std::shared_ptr<InputSystem*> self_;
};

}  // namespace rp
