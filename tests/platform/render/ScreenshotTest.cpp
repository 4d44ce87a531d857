/*
 * Asks the renderer for a screenshot, runs the engine and checks the file, the frame count and the
 * exit state the application is left with. Each rendering test opens the window first, since that
 * sets the fixture's renderer, and skips before touching it when there is no GL context. The last
 * test opens nothing and checks that capturing then fails.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngReader.h"
#include "platform/render/RenderFixture.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

// The bottom half red, the top half blue: tells a flipped picture from an upright one.
void BuildHalves(Scene& scene) {
  Camera& bottom = scene.CreateObject("Bottom").AddComponent<Camera>();
  // Viewports are fractions of the window measured from the bottom left, so y 0 with height 0.5 is
  // the lower half.
  bottom.viewport = {0.0f, 0.0f, 1.0f, 0.5f};
  bottom.clearColour = {1, 0, 0};
  Camera& top = scene.CreateObject("Top").AddComponent<Camera>();
  top.viewport = {0.0f, 0.5f, 1.0f, 0.5f};
  top.clearColour = {0, 0, 1};
}

// Counts the frames it saw, so the test knows which frame the picture came from.
struct FrameCounter : Component {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

}  // namespace

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, WritesAnUprightPngOfTheAskedFrameThenQuits) {
  OpenWindow(64, 48);
  RP_REQUIRE_GL();
  FrameCounter* counter = nullptr;
  // The builder runs inside LoadSceneNow, so counter stays null until that call returns.
  engine->scenes().Register(0, "halves", [&](Scene& scene) {
    BuildHalves(scene);
    counter = &scene.CreateObject("Counter").AddComponent<FrameCounter>();
  });
  engine->LoadSceneNow(0);
  const auto path = TempFile("halves.png");
  // Counted from the request: no frame has run yet, so 5 means the fifth frame and Run stops far
  // short of 50.
  renderer->RequestScreenshot(path.string(), 5);
  EXPECT_EQ(engine->Run(50), 5u);  // the run ends with the frame that was written
  EXPECT_EQ(counter->frames, 5);
  EXPECT_TRUE(Application::quitRequested);
  EXPECT_EQ(Application::exitCode, 0);
  const PixelImage png = rp::test::ReadPng(path);
  ASSERT_EQ(png.width, 64);
  ASSERT_EQ(png.height, 48);
  EXPECT_EQ(png.Pixel(10, 2), glm::ivec3(0, 0, 255));  // the file's first rows are the top
  EXPECT_EQ(png.Pixel(10, 45), glm::ivec3(255, 0, 0));
  // With 48 rows the colours meet between rows 23 and 24; these two probes in the last column
  // catch a picture that is off by one row.
  EXPECT_EQ(png.Pixel(63, 23), glm::ivec3(0, 0, 255));
  EXPECT_EQ(png.Pixel(63, 24), glm::ivec3(255, 0, 0));
}

TEST_F(ScreenshotTest, UnwritablePathFailsTheRun) {
  OpenWindow(32, 32);
  RP_REQUIRE_GL();
  engine->scenes().Register(0, "halves", BuildHalves);
  engine->LoadSceneNow(0);
  Log::Clear();
  // TempFile creates the fixture's own folder but not "missing" or "folder" below it, so the file
  // cannot be opened.
  renderer->RequestScreenshot((TempFile("missing") / "folder" / "shot.png").string(), 1);
  engine->Run(10);
  EXPECT_TRUE(Application::quitRequested);
  EXPECT_EQ(Application::exitCode, 1);
  EXPECT_TRUE(Log::Contains("cannot write", LogLevel::Error));
}

TEST_F(ScreenshotTest, BadRequestsAreLoggedAndMadeSafe) {
  OpenWindow(32, 32);
  RP_REQUIRE_GL();
  engine->scenes().Register(0, "halves", BuildHalves);
  engine->LoadSceneNow(0);
  Log::Clear();
  renderer->RequestScreenshot("", 3);
  EXPECT_FALSE(renderer->screenshotPending());
  EXPECT_TRUE(Log::Contains("no file name", LogLevel::Error));
  const auto path = TempFile("first.png");
  renderer->RequestScreenshot(path.string(), -4);  // taken as the next frame
  EXPECT_EQ(engine->Run(10), 1u);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(Application::exitCode, 0);
}

TEST_F(ScreenshotTest, CaptureWithoutAWindowFails) {
  PixelImage image;
  // No window was opened, so image stays as constructed, and WritePng must refuse it too.
  EXPECT_FALSE(Screenshot::Capture(image));
  EXPECT_FALSE(Screenshot::WritePng(image, TempFile("empty.png").string()));
}
