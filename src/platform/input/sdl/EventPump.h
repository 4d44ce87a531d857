#pragma once
// The one place that reads SDL's event queue. Windowed runs add it as the first subsystem;
// the window, the UI and the input system listen to it. It also turns the platform's quit
// request (window close, SIGTERM) into Application::Quit and reports focus changes.
//
// The engine's input system is connected the first time the pump polls or dispatches after
// it appears (whichever of the two was added first): the pump gives it the keyboard and the
// game controllers as sources and then feeds it every event.
#include <functional>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/sdl/SdlTypes.h"

namespace rp {

class InputSystem;

class EventPump : public Subsystem {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void PollEvents() override;
  // Delivers one event as if SDL had queued it (tests).
  void Dispatch(const SDL_Event& event);
  // Feeds `input` from now on, with the keyboard and controllers as its sources.
  void Connect(InputSystem& input);

 private:
  void ConnectEngineInput();

  std::vector<Listener> listeners_;
  InputSystem* input_ = nullptr;
};

}  // namespace rp
