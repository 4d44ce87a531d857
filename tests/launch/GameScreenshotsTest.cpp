// Screenshots of the real game on the software renderer, taken the way `rallypoint
// --screenshot FILE --frames N` takes them: the main menu, a match with one camera, and a
// two-person match whose two halves show two different views.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <vector>

#include "launch/GameLauncher.h"
#include "menus/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PngReader.h"
#include "platform/render/Window.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Runs the game to its screenshot frame; `prepare` may change the first scene.
PixelImage Shoot(const std::filesystem::path& file, int frames, const std::function<void(Engine&)>& start,
                 const std::function<void(Scene&)>& inspect = {}) {
  LaunchOptions options;
  options.screenshotPath = file.string();
  options.frames = static_cast<std::uint64_t>(frames);
  options.seed = 3;
  options.autopilot = true;
  EngineOptions engineOptions;
  engineOptions.headless = true;  // simulated clock; the window is still real (offscreen)
  engineOptions.seed = options.seed;
  Engine engine(engineOptions);
  if (!AddSubsystems(engine, options)) return {};
  RegisterGameScenes(engine.scenes(), options);
  start(engine);
  engine.Run(0);
  if (inspect && engine.scenes().active()) inspect(*engine.scenes().active());
  return test::ReadPng(file);
}

glm::ivec3 MeanOf(const PixelImage& image, int x0, int y0, int x1, int y1) {
  glm::dvec3 sum(0.0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += glm::dvec3(image.Pixel(x, y));
  return glm::ivec3(sum / double((x1 - x0) * (y1 - y0)));
}

class GameScreenshots : public ::testing::Test {
 protected:
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override { ResetRegisterForTests(); }
  test::StoreSandbox sandbox;
  test::TempFolder shots;
};

}  // namespace

TEST_F(GameScreenshots, MainMenuShowsItsPanelAndTheFocusedFirstButton) {
  const PixelImage image = Shoot(shots / "menu.png", 10, [](Engine& e) { e.LoadSceneNow(MainMenu::kMenuScene); });
  if (image.width == 0) GTEST_SKIP() << "no offscreen GL context: " << Window::lastError();
  ASSERT_EQ(image.width, 1280);
  // The panel darkens the middle of the screen against the lit hall at the sides.
  const glm::ivec3 panel = MeanOf(image, 380, 300, 420, 320);
  EXPECT_LT(panel.r + panel.g + panel.b, 200);
  // The focused SINGLES button (first on the title screen) is a bright blue.
  const glm::ivec3 focused = image.Pixel(560, 160);
  EXPECT_GT(focused.b, focused.r + 60);
  EXPECT_GT(focused.b, 120);
}

TEST_F(GameScreenshots, OneCameraMatchShowsTheGreenCourtAcrossTheScreen) {
  SinglePlayerCameraStatics::altCamera = true;  // the side view, as a first start's settings give
  const PixelImage image = Shoot(shots / "match.png", 30, [](Engine& e) {
    PlayGameEasy();
    e.LoadSceneNow(MainMenu::kMatchScene);
  });
  if (image.width == 0) GTEST_SKIP() << "no offscreen GL context: " << Window::lastError();
  // Court floor on both halves of the screen, seen from the side.
  for (int x : {330, 950}) {
    const glm::ivec3 court = MeanOf(image, x - 10, 500, x + 10, 510);
    EXPECT_GT(court.g, court.r + 40) << x;
    EXPECT_GT(court.g, court.b + 20) << x;
  }
}

TEST_F(GameScreenshots, TwoPeopleShareTheScreenWithTwoDifferentViews) {
  SinglePlayerCameraStatics::altCamera = false;  // the baseline views: one behind each half
  std::vector<ViewportRect> viewports;
  const PixelImage image = Shoot(
      shots / "split.png", 30,
      [](Engine& e) {
        Play2PGame();
        e.LoadSceneNow(MainMenu::kMatchScene);
      },
      [&](Scene& scene) {
        for (const auto& object : scene.objects())
          if (auto* camera = object->GetComponent<Camera>(); camera && camera->isActiveAndEnabled())
            viewports.push_back(camera->viewport);
      });
  if (image.width == 0) GTEST_SKIP() << "no offscreen GL context: " << Window::lastError();
  ASSERT_EQ(viewports.size(), 2u);
  std::sort(viewports.begin(), viewports.end(), [](auto& a, auto& b) { return a.x < b.x; });
  EXPECT_FLOAT_EQ(viewports[0].x, 0.0f);
  EXPECT_FLOAT_EQ(viewports[0].width, 0.5f);
  EXPECT_FLOAT_EQ(viewports[1].x, 0.5f);
  EXPECT_FLOAT_EQ(viewports[1].width, 0.5f);
  // Compare the left half with the right half pixel by pixel: two cameras, two pictures.
  const int half = image.width / 2;
  double difference = 0.0;
  int samples = 0;
  for (int y = 100; y < image.height - 100; y += 4)
    for (int x = 20; x < half - 20; x += 4) {
      const glm::ivec3 a = image.Pixel(x, y), b = image.Pixel(x + half, y);
      difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      ++samples;
    }
  EXPECT_GT(difference / samples, 20.0);
  // Each half still shows the court.
  for (int x : {half / 2, half + half / 2}) {
    const glm::ivec3 c = MeanOf(image, x - 8, 560, x + 8, 570);
    EXPECT_GT(c.g, c.r + 30) << x;
  }
}
