/*
 * Opens windows inside a live engine and checks their lifetime, overlays, resizing, fullscreen key
 * and error reporting. Events take two routes: some tests hand an SDL event straight to the pump,
 * while the resize test lets a frame collect it. The current window and the current engine are
 * global state, so each test builds its own engine and relies on its destruction to close the
 * window.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/render/Window.h"

using namespace rp;

namespace {

// Opens an offscreen window in the engine, or skips the test saying why.
#define OPEN_OFFSCREEN_OR_SKIP(w, h)                                          \
  do {                                                                        \
    WindowOptions opts;                                                       \
    opts.width = (w);                                                         \
    opts.height = (h);                                                        \
    opts.offscreen = true;                                                    \
    if (!Window::Open(opts)) GTEST_SKIP() << "no GL context: " << Window::lastError(); \
  } while (0)

}  // namespace

TEST(Window, OpensOffscreenWithCoreContextAndRunsOverlaysOncePerFrame) {
  Engine engine(EngineOptions{.headless = false});
  engine.AddSubsystem(std::make_unique<EventPump>());
  // Must come after the engine, because Open fails without one. GTEST_SKIP returns from the test
  // body, so nothing below runs without a context.
  OPEN_OFFSCREEN_OR_SKIP(320, 200);
  Window* window = Window::Current();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->drawableSize(), glm::ivec2(320, 200));
  // epoxy reports the version as ten times the major number plus the minor, so 33 means GL 3.3.
  EXPECT_GE(epoxy_gl_version(), 33);

  int calls = 0;
  glm::ivec2 seen{0};
  window->AddOverlay([&](glm::ivec2 size) {
    ++calls;
    seen = size;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Reading the pixel back inside the overlay shows that the context is current and that drawing
    // reaches the bound framebuffer.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
  });
  engine.scenes().Register(0, "empty", [](Scene&) {});
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  // Three frames must give three calls; a higher count would mean overlays are painted twice in a
  // frame.
  EXPECT_EQ(calls, 3);  // no renderer: the window's end of frame runs them, once each
  EXPECT_EQ(seen, glm::ivec2(320, 200));
}

TEST(Window, ClosesWithTheEngineAndReopens) {
  {
    // The inner scope destroys the first engine, and its window with it, before the second one is
    // built.
    Engine engine(EngineOptions{.headless = false});
    OPEN_OFFSCREEN_OR_SKIP(64, 64);
    // No pump was added in this test, so opening the window must have supplied it.
    EXPECT_NE(engine.GetSubsystem<EventPump>(), nullptr);  // added when the app had none
  }
  EXPECT_EQ(Window::Current(), nullptr);
  Engine engine(EngineOptions{.headless = false});
  OPEN_OFFSCREEN_OR_SKIP(64, 64);
  EXPECT_NE(Window::Current(), nullptr);
}

TEST(Window, QuitEventFromThePumpEndsTheRun) {
  Engine engine(EngineOptions{.headless = false});
  auto& pump = engine.AddSubsystem(std::make_unique<EventPump>());
  OPEN_OFFSCREEN_OR_SKIP(64, 64);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Dispatch is called directly, so no frame has to run before the request shows.
  pump.Dispatch(quit);
  EXPECT_TRUE(Application::quitRequested);
}

TEST(Window, FailsWithoutEngineAndExplainsHeadless) {
  // Precondition: an engine left over from an earlier test would let Open get further and make the
  // failure checks meaningless.
  ASSERT_EQ(Engine::Current(), nullptr);
  WindowOptions opts;
  opts.offscreen = true;
  EXPECT_FALSE(Window::Open(opts));
  EXPECT_NE(Window::lastError(), "");
  EXPECT_NE(Window::FailureMessage().find("--headless"), std::string::npos);
  // The message has to carry both the --headless hint and the specific reason kept by lastError.
  EXPECT_NE(Window::FailureMessage().find(Window::lastError()), std::string::npos);
}

TEST(Window, F11TogglesFullscreenThroughThePump) {
  Engine engine(EngineOptions{.headless = false});
  auto& pump = engine.AddSubsystem(std::make_unique<EventPump>());
  OPEN_OFFSCREEN_OR_SKIP(64, 64);
  Window& window = *Window::Current();
  ASSERT_FALSE(window.fullscreen());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  pump.Dispatch(key);
  EXPECT_TRUE(window.fullscreen());
  // SDL marks the key-down events of a held key with a nonzero repeat; those must leave the mode
  // alone, and the next fresh press switches back.
  key.key.repeat = 1;  // held down: no flicker between modes
  pump.Dispatch(key);
  EXPECT_TRUE(window.fullscreen());
  key.key.repeat = 0;
  pump.Dispatch(key);
  EXPECT_FALSE(window.fullscreen());
}

TEST(Window, FramesFollowTheWindowSize) {
  Engine engine(EngineOptions{.headless = false});
  engine.AddSubsystem(std::make_unique<EventPump>());
  OPEN_OFFSCREEN_OR_SKIP(120, 80);
  Window& window = *Window::Current();
  // Goes behind the Window's back through SDL, so drawableSize can only follow once the event is
  // handled.
  SDL_SetWindowSize(window.sdlWindow(), 90, 40);
  engine.RunFrame();  // the pump delivers the resize
  EXPECT_EQ(window.drawableSize(), glm::ivec2(90, 40));
  glm::ivec2 painted{0};
  // Added after the resize frame, so painted gets its value from the next frame and must already
  // show 90x40.
  window.AddOverlay([&](glm::ivec2 size) { painted = size; });
  engine.RunFrame();
  EXPECT_EQ(painted, glm::ivec2(90, 40));
}

// With a display a real window opens; without one Open says why and the game can point to
// --headless. Either way the outcome is reported, never a crash.
TEST(Window, RealWindowOpensOnADisplayOrExplainsWhyNot) {
  Engine engine(EngineOptions{.headless = false});
  engine.AddSubsystem(std::make_unique<EventPump>());
  WindowOptions opts;
  opts.width = 64;
  opts.height = 64;
  // Either variable, X11's or Wayland's, is taken as a sign that a real window can open.
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  const bool opened = Window::Open(opts);
  if (display) {
    EXPECT_TRUE(opened) << Window::lastError();
    if (opened) {
      // A window on SDL's offscreen driver would also count as opened, so the driver's name is
      // checked as well.
      EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen");
    }
  } else {
    EXPECT_FALSE(opened);
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_NE(Window::lastError(), "");
    EXPECT_NE(Window::FailureMessage().find("--headless"), std::string::npos);
  }
}
