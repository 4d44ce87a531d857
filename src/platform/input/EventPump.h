#pragma once
// The one place that reads SDL's event queue. Windowed runs add it as the first subsystem;
// the window, the UI and the input system listen to it. It also turns the platform's quit
// request (window close, SIGTERM) into Application::Quit and reports focus changes.
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/core/Subsystem.h"

namespace rp {

class EventPump : public Subsystem {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void PollEvents() override;
  // Delivers one event as if SDL had queued it (tests).
  void Dispatch(const SDL_Event& event);

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rp
