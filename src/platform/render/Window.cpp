#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/render/WindowFit.h"

namespace rp {
namespace {

Window* gCurrent = nullptr;
std::string gLastError;
unsigned gContextGeneration = 0;
bool gHoldsGlLibrary = false;  // our SDL_GL_LoadLibrary, balanced before the video subsystem quits

void QuitVideo() {
  if (gHoldsGlLibrary) SDL_GL_UnloadLibrary();
  gHoldsGlLibrary = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL may already run another video driver (a test that opened a real window before);
// the offscreen driver is only chosen at SDL_Init time.
bool InitVideo(bool offscreen, std::string& whyNot) {
  const char* running = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool wantOffscreen = offscreen;
  if (running) {
    const bool isOffscreen = std::strcmp(running, "offscreen") == 0;
    if (isOffscreen == wantOffscreen) return true;
    QuitVideo();
  }
  // The driver is chosen from the environment at init; put back what the user had, so a later
  // real window picks its driver as usual.
  const char* previous = SDL_getenv("SDL_VIDEODRIVER");
  const std::string saved = previous ? previous : "";
  if (wantOffscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (wantOffscreen) SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  if (!ok) {
    whyNot = std::string("no video device: ") + SDL_GetError();
    return false;
  }
  // With no display SDL quietly falls back to a driver that shows nothing; a windowed run there
  // would play to no one. Only an explicit SDL_VIDEODRIVER asks for that.
  const char* chosen = SDL_GetCurrentVideoDriver();
  const bool invisible = chosen && (std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0);
  if (!wantOffscreen && invisible && saved != chosen) {
    QuitVideo();
    whyNot = "no display found";
    return false;
  }
  // Held for the life of the video subsystem: SDL would otherwise unload the GL driver with
  // each window, and reloading it per window is slow and leaves the driver's own allocations
  // unattributable to leak checkers.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    whyNot = std::string("no OpenGL library: ") + SDL_GetError();
    return false;
  }
  gHoldsGlLibrary = true;
  return true;
}

}  // namespace

Window* Window::Current() { return gCurrent; }
const std::string& Window::lastError() { return gLastError; }
unsigned Window::contextGeneration() { return gContextGeneration; }

std::string Window::FailureMessage() {
  return "rallypoint: cannot open a window: " + (gLastError.empty() ? std::string("unknown reason") : gLastError) +
         ". Use --headless to run without one, e.g. `rallypoint --headless --match singles --autopilot`.";
}

bool Window::Open(const WindowOptions& options) {
  gLastError.clear();
  if (gCurrent) return true;
  Engine* engine = Engine::Current();
  if (!engine) {
    gLastError = "no engine is running";
    return false;
  }
  std::unique_ptr<Window> window(new Window(options));
  std::string whyNot;
  if (!window->Create(whyNot)) {
    gLastError = whyNot;
    Log::Error("window: " + whyNot);
    return false;
  }
  EventPump* pump = engine->GetSubsystem<EventPump>();
  if (!pump) pump = &engine->AddSubsystem(std::make_unique<EventPump>());
  // Through Current(), not a captured pointer: the pump may outlive the window.
  pump->AddListener([](const SDL_Event& event) {
    if (gCurrent) gCurrent->OnEvent(event);
  });
  engine->AddSubsystem(std::move(window));
  return true;
}

Window::Window(const WindowOptions& options) : options_(options) {
  if (options_.width <= 0 || options_.height <= 0) {
    Log::Error("window: size " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
               " is not usable; using 1280x720");
    options_.width = 1280;
    options_.height = 720;
  }
}

bool Window::Create(std::string& whyNot) {
  if (!InitVideo(options_.offscreen, whyNot)) return false;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  if (options_.fitAspect > 0.0f) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) Log::Debug(std::string("window: no display size: ") + SDL_GetError());
    const glm::ivec2 size = FitWindowToDisplay({usable.w, usable.h}, options_.fitAspect);
    options_.width = size.x;
    options_.height = size.y;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    whyNot = std::string("no window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    whyNot = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (epoxy_gl_version() < 33) {
    whyNot = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    return false;
  }
  // The engine's frame limiter paces windowed runs; offscreen runs go as fast as they can.
  SDL_GL_SetSwapInterval(options_.offscreen ? 0 : 1);
  ++gContextGeneration;
  gCurrent = this;
  Log::Debug(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

Window::~Window() {
  if (gCurrent == this) gCurrent = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  ++gContextGeneration;  // whatever was uploaded is gone with the context
}

glm::ivec2 Window::drawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Error(std::string("window: fullscreen switch failed: ") + SDL_GetError());
}

void Window::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    SetFullscreen(!fullscreen());
  } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // drawableSize() asks SDL each time, so there is nothing to cache; the viewport of the
    // next frame follows. Log once per resize for diagnosis.
    const glm::ivec2 size = drawableSize();
    Log::Debug("window: resized to " + std::to_string(size.x) + "x" + std::to_string(size.y));
  }
}

void Window::RunOverlays() {
  overlaysRan_ = true;
  if (overlays_.empty()) return;
  const glm::ivec2 size = drawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  for (auto& painter : overlays_) painter(size);
}

void Window::EndFrame() {
  if (!overlaysRan_) RunOverlays();  // no renderer this frame: the UI still draws
  overlaysRan_ = false;
  SDL_GL_SwapWindow(window_);
}

}  // namespace rp

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of sanitized builds reads this. With a display SDL opens a D-Bus connection
// whose buffers libdbus keeps for the life of the process by design; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
