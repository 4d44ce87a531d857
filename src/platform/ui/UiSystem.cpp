/*
 * Ties SDL events, the UI event system, the input system and the window together. PollEvents
 * retries the hook-ups until their targets exist, then updates the event system; SDL events arrive
 * separately through the pump's listener and OnEvent. With a window, its overlay calls
 * PaintOverlay, which sets the screen size, builds the draw list and paints it. Without an ImGui
 * layer, Render only marks the list stale, and drawList() rebuilds it when asked.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImGuiLayer.h"
#include "platform/ui/TouchInputSource.h"
#include "platform/ui/TouchInputState.h"

namespace rp {

// self_ is the sole lasting owner of a pointer to this object; callbacks keep weak copies, so
// lock() fails once the system is destroyed.
UiSystem::UiSystem() : self_(std::make_shared<UiSystem*>(this)) {
  Canvas::SetScreenSize({1280, 720});
  TouchInputState::instance().Reset();
  HookEventPump();
  HookInputSystem();
}

UiSystem::~UiSystem() {
  if (textInputOn_) SDL_StopTextInput();
}

void UiSystem::HookEventPump() {
  if (hooked_) return;
  Engine* engine = Engine::Current();
  EventPump* pump = engine ? engine->GetSubsystem<EventPump>() : nullptr;
  if (!pump) return;
  // The listener holds a weak reference: it goes quiet once the UI system is gone.
  std::weak_ptr<UiSystem*> weak = self_;
  pump->AddListener([weak](const SDL_Event& e) {
    if (auto self = weak.lock()) (*self)->OnEvent(e);
  });
  hooked_ = true;
}

void UiSystem::HookInputSystem() {
  if (touchSourceAdded_) return;
  Engine* engine = Engine::Current();
  InputSystem* input = engine ? engine->GetSubsystem<InputSystem>() : nullptr;
  if (!input) return;
  // The flag allows one source per UI system; a second would report the same touch state again
  // from its own press counts.
  input->AddSource(std::make_unique<TouchInputSource>());
  touchSourceAdded_ = true;
}

void UiSystem::OnEvent(const SDL_Event& event) {
  if (layer_) layer_->ProcessEvent(event);
  events_.HandleEvent(event);
}

void UiSystem::HookWindow() {
  if (layer_ || windowTried_) return;
  Window* window = Window::Current();
  if (!window) return;  // headless, or not open yet
  // Set before attaching, so a failed attempt is not repeated every frame.
  windowTried_ = true;
  if (!AttachWindow(window->sdlWindow(), window->glContext())) return;
  // The window runs its overlays after its cameras each frame, with the GL context current.
  std::weak_ptr<UiSystem*> weak = self_;
  window->AddOverlay([weak](glm::ivec2 drawableSize) {
    if (auto self = weak.lock()) (*self)->PaintOverlay(drawableSize);
  });
}

void UiSystem::PollEvents() {
  HookEventPump();  // the pump and the input system may have been added after us
  HookInputSystem();
  HookWindow();
  events_.Update();
  if (window_) {
    const bool want = events_.wantsTextInput();
    if (want != textInputOn_) {
      if (want)
        SDL_StartTextInput();
      else
        SDL_StopTextInput();
      textInputOn_ = want;
    }
  }
}

void UiSystem::Render(Scene&) {
  if (!layer_) drawListStale_ = true;  // a window paints in its overlay instead
}

bool UiSystem::AttachWindow(SDL_Window* window, SDL_GLContext context) {
  layer_ = ImGuiLayer::Create(window, context);
  if (!layer_) return false;
  window_ = window;
  // Text input may already be active in SDL; starting from its real state lets the next PollEvents
  // turn it off if no element wants it.
  textInputOn_ = SDL_IsTextInputActive() == SDL_TRUE;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  if (w > 0 && h > 0) Canvas::SetScreenSize({w, h});
  return true;
}

void UiSystem::PaintOverlay(glm::ivec2 drawableSize) {
  if (drawableSize.x <= 0 || drawableSize.y <= 0) return;  // minimised
  Canvas::SetScreenSize(drawableSize);
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL mouse positions are in window points but the UI works in drawable pixels: a 1280x720
    // window with a 2560x1440 drawable gives a scale of 2 on each axis.
    if (w > 0 && h > 0) events_.SetPointScale(glm::vec2(drawableSize) / glm::vec2(w, h));
  }
  BuildDrawList(drawList_);
  drawListStale_ = false;
  if (layer_) layer_->Paint(drawList_, drawableSize);
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  out.Clear();
  for (Canvas* canvas : Canvas::ActiveCanvases())
    for (const UiNode& node : canvas->CollectNodes())
      for (const auto& component : node.object->components())
        if (auto* ui = dynamic_cast<UiBehaviour*>(component.get()); ui && ui->isActiveAndEnabled())
          ui->Paint(out, node);
  if (EventSystem* events = EventSystem::current())
    if (Selectable* s = events->selected(); s && s->popupOpen()) s->PaintPopup(out);
}

}  // namespace rp
