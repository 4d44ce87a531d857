#pragma once
// ImGui on a real window: its context, SDL and OpenGL 3 back ends and the menu fonts. One
// Paint per frame draws a UI draw list into the window's current framebuffer, over the 3D
// image. Only the UI system creates it, and only when there is a window.
#include <memory>

#include <glm/glm.hpp>

#include "platform/input/sdl/SdlTypes.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFonts.h"

struct ImGuiContext;

namespace rp {

class ImGuiLayer {
 public:
  // Nullptr (and a log line) when a back end cannot start.
  static std::unique_ptr<ImGuiLayer> Create(SDL_Window* window, SDL_GLContext context);
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;
  ~ImGuiLayer();

  void ProcessEvent(const SDL_Event& event);
  // drawableSize in pixels; the list's coordinates are drawable pixels.
  void Paint(const UiDrawList& list, glm::ivec2 drawableSize);
  const UiFonts& fonts() const { return fonts_; }

 private:
  ImGuiLayer() = default;

  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool sdlReady_ = false;
  bool glReady_ = false;
  UiFonts fonts_;
};

}  // namespace rp
