// The UI on the game's own window: it attaches by itself, paints after the 3D image each
// frame and takes real SDL events from the queue.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

using namespace rp;

namespace {

TEST(UiOnWindow, AttachesPaintsOverTheFrameAndTakesQueuedClicks) {
  Engine engine;
  WindowOptions options;
  options.offscreen = true;
  if (!Window::Open(options)) GTEST_SKIP() << "no GL context: " << Window::lastError();
  auto& ui = engine.AddSubsystem(std::make_unique<UiSystem>());

  Button* button = nullptr;
  Image* bar = nullptr;
  engine.scenes().Register(0, "menu", [&](Scene& s) {
    Object& canvas = ui::CreateCanvas(s, "Canvas");
    bar = &ui::CreatePanel(s, canvas, "bar", UiPlace::At({0, 1}, {100, -100}, {400, 40}), {0, 1, 0, 1}, 0.0f);
    bar->outlineWidth = 0.0f;
    bar->SetFillAmount(0.5f);
    button = &ui::CreateButton(s, canvas, "play", UiPlace::At({0.5f, 0.5f}, {0, 0}, {300, 80}), "PLAY");
  });
  engine.LoadSceneNow(0);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  engine.RunFrame();
  ASSERT_TRUE(ui.hasWindow()) << "the UI attached to the open window on its own";

  PixelImage image;
  bool captured = false;
  // Added after the UI's overlay, so it sees the UI on top of the frame.
  Window::Current()->AddOverlay([&](glm::ivec2) { captured = Screenshot::Capture(image); });
  engine.RunFrame();
  ASSERT_TRUE(captured);
  // The bar spans x 100..500, y 100..140 from the top; half of it is green.
  EXPECT_GT(image.Pixel(150, 120).g, 240);
  EXPECT_GT(image.Pixel(295, 120).g, 240);
  EXPECT_LT(image.Pixel(310, 120).g, 40);

  // A click through SDL's own queue, at the button in the middle of the 1280x720 window.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 640;
  e.button.y = 360;
  e.button.windowID = SDL_GetWindowID(Window::Current()->sdlWindow());
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  engine.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->IsSelected());
}

}  // namespace
