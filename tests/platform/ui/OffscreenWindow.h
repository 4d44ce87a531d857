#pragma once
// A real SDL window with an OpenGL 3.3 core context on SDL's offscreen driver (Mesa's
// software renderer, no X server), for tests that check pixels of what the UI paints.
#include <stdlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace rp::test {

class OffscreenWindow {
 public:
  OffscreenWindow(int width, int height) : width_(width), height_(height) {
    // The driver is read from the environment at init; put back what was there, so a later
    // real window picks its driver as usual.
    const char* before = SDL_getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (saved) ::setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    if (!started) {
      error_ = SDL_GetError();
      return;
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    windowId_ = SDL_GetWindowID(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      error_ = SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window_, context_);
  }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;
  ~OffscreenWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }
  glm::ivec2 size() const { return {width_, height_}; }

  void Clear(glm::vec4 color) {
    glViewport(0, 0, width_, height_);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // RGBA bytes, top row first (GL reads bottom row first).
  std::vector<std::uint8_t> ReadPixels() const {
    glFinish();
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::vector<std::uint8_t> flipped(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
      std::copy_n(raw.data() + (height_ - 1 - y) * row, row, flipped.data() + y * row);
    return flipped;
  }

  // One window for the whole test run, never closed: closing SDL's video unloads Mesa,
  // whose remaining allocations would then show up as leaks.
  // A test that shut SDL's video down (the game's own window does when it changes driver)
  // took this window with it; the next user gets a new one.
  static OffscreenWindow& Shared() {
    static OffscreenWindow* shared = nullptr;
    if (!shared || !shared->Alive()) shared = new OffscreenWindow(1280, 720);
    return *shared;
  }

  bool Alive() const {
    return SDL_WasInit(SDL_INIT_VIDEO) && window_ && SDL_GetWindowFromID(windowId_) == window_;
  }

  static glm::ivec4 At(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }

 private:
  int width_, height_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::uint32_t windowId_ = 0;  // SDL's, to tell whether the window still exists
  SDL_GLContext context_ = nullptr;
  std::string error_;
};

}  // namespace rp::test
