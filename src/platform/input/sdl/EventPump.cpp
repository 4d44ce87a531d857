/*
 * Drains SDL's queue and passes each event to the listeners in the order they were added, after
 * acting on quit and focus events itself. Both entry points first look for the engine's input
 * system.
 */
#include "platform/input/sdl/EventPump.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/DeviceInput.h"

namespace rp {

void EventPump::Connect(InputSystem& input) {
  // A second connection would add a second listener, and every event would reach the sources
  // twice.
  if (input_ == &input) return;
  input_ = &input;
  KeyboardOf(input);
  GamepadsOf(input);
  AddListener(input.Listener());
}

void EventPump::ConnectEngineInput() {
  if (Engine* engine = Engine::Current())
    if (InputSystem* input = engine->GetSubsystem<InputSystem>()) Connect(*input);
}

void EventPump::PollEvents() {
  // Done before the SDL check, so the sources exist even while SDL's events are not running.
  ConnectEngineInput();
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;  // nothing opened a window or a pad yet
  SDL_Event event;
  while (SDL_PollEvent(&event)) Dispatch(event);
}

void EventPump::Dispatch(const SDL_Event& event) {
  ConnectEngineInput();
  if (event.type == SDL_QUIT) {
    Application::Quit();
  } else if (event.type == SDL_WINDOWEVENT) {
    Engine* engine = Engine::Current();
    if (engine && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->NotifyFocus(true);
    if (engine && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->NotifyFocus(false);
  }
  for (auto& listener : listeners_) listener(event);
}

}  // namespace rp
