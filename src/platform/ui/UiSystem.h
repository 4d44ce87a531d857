#pragma once
// The UI's turn in the frame. On PollEvents it takes SDL events from the EventPump (every
// event goes to the event system, and to ImGui's SDL back end when there is a window) and
// refreshes the selection; it then lays out every active canvas and paints it over the 3D
// image as the window's overlay. It also adds the on-screen sticks and buttons to the
// engine's input system as one of its sources (TouchInputSource). Headless runs do
// everything except the painting: the draw list is still built each frame (Render), so
// tests can read what would be shown.
//
// Window hook-up: when a Window is open (Window::Current()), the UI system attaches to it
// on its first PollEvents and registers PaintOverlay as the window's overlay, which the
// window runs after its cameras each frame. AttachWindow/PaintOverlay can also be called
// directly (tests with their own offscreen window).
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Subsystem.h"
#include "platform/input/sdl/SdlTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiDrawList.h"

namespace rp {

class ImGuiLayer;

class UiSystem : public Subsystem {
 public:
  // Resets the UI's screen to 1280x720 and the on-screen controls' state.
  UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() override;

  EventSystem& events() { return events_; }

  void PollEvents() override;
  void Render(Scene& scene) override;

  // Starts painting into a window. False (logged) when ImGui cannot start on it.
  bool AttachWindow(SDL_Window* window, SDL_GLContext context);
  bool hasWindow() const { return layer_ != nullptr; }
  // Lays out for this drawable size, builds the draw list and paints it (GL current).
  void PaintOverlay(glm::ivec2 drawableSize);

  // What the UI shows now on a screen of Canvas::screenSize(): every active canvas in
  // order, then an open pop-up list on top.
  static void BuildDrawList(UiDrawList& out);
  // The draw list of the last frame. With no window it is built only when asked for: nothing
  // paints it, and building it every frame is a large part of a headless menu frame.
  const UiDrawList& drawList() const {
    if (drawListStale_) {
      BuildDrawList(drawList_);
      drawListStale_ = false;
    }
    return drawList_;
  }

 private:
  void HookEventPump();
  void HookInputSystem();
  void HookWindow();
  void OnEvent(const SDL_Event& event);

  EventSystem events_;
  mutable UiDrawList drawList_;
  mutable bool drawListStale_ = false;
  std::unique_ptr<ImGuiLayer> layer_;
  SDL_Window* window_ = nullptr;
  std::shared_ptr<UiSystem*> self_;
  bool hooked_ = false;
  bool touchSourceAdded_ = false;
  bool windowTried_ = false;
  bool textInputOn_ = false;
};

}  // namespace rp
