/*
 * Drains SDL's event queue and hands each event first to the quit and focus handling, then to the
 * listeners in the order they were added.
 */
#include "platform/input/EventPump.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace rp {

void EventPump::PollEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;  // nothing opened a window or a pad yet
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
}

void EventPump::Dispatch(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    Application::Quit();
  } else if (event.type == SDL_WINDOWEVENT) {
    Engine* engine = Engine::Current();
    if (engine && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->NotifyFocus(true);
    if (engine && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->NotifyFocus(false);
  }
  // Listeners get quit and window events too, after the engine has been told.
  for (auto& listener : listeners_) listener(event);
}

}  // namespace rp
