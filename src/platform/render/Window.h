#pragma once
// The game's one window and its OpenGL 3.3 core context.
//
// Window::Open creates it and hands it to the running engine as a subsystem, so the engine
// owns it and closes it when the engine ends. It listens to the EventPump for resizes and
// F11 (fullscreen on the desktop's resolution), and swaps buffers at the end of each frame.
// Overlay painters (the UI) run after every camera has drawn, every frame, in the order added.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Subsystem.h"
#include "platform/input/sdl/SdlTypes.h"

namespace rp {

struct WindowOptions {
  int width = 1280;  // pixels
  int height = 720;  // pixels
  // SDL's offscreen video driver: a GL context on the software renderer with no display,
  // for tests, screenshots and benchmarks.
  bool offscreen = false;
  bool fullscreen = false;
  // Width over height; when above 0 the window takes the largest size of that shape that fits
  // the display (FitWindowToDisplay) instead of width x height.
  float fitAspect = 0.0f;
  std::string title = "Rallypoint";
};

class Window : public Subsystem {
 public:
  using Overlay = std::function<void(glm::ivec2 drawableSize)>;

  // Opens the window and adds it to Engine::Current(). False when no window or GL 3.3 context
  // can be had (no display, no engine); lastError() then says why. Opening while a window is
  // open keeps the open one and returns true.
  static bool Open(const WindowOptions& options);
  static Window* Current();
  // Why the last Open failed ("" after a success).
  static const std::string& lastError();
  // The one line the game prints when Open failed, pointing to --headless.
  static std::string FailureMessage();

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  SDL_Window* sdlWindow() { return window_; }
  SDL_GLContext glContext() { return context_; }
  glm::ivec2 drawableSize();  // pixels
  bool fullscreen() const;
  void SetFullscreen(bool on);
  bool offscreen() const { return options_.offscreen; }

  void AddOverlay(Overlay painter) { overlays_.push_back(std::move(painter)); }
  // The renderer calls this after its cameras; EndFrame calls it when no renderer did.
  void RunOverlays();

  // Grows each time a GL context is created, so GPU copies made for an older context are
  // known to be gone.
  static unsigned contextGeneration();

  void EndFrame() override;

 private:
  explicit Window(const WindowOptions& options);
  bool Create(std::string& whyNot);
  void OnEvent(const SDL_Event& event);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::vector<Overlay> overlays_;
  bool overlaysRan_ = false;
};

}  // namespace rp
