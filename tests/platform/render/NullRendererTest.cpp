/*
 * Checks the renderer that draws nothing but counts cameras, draws and triangles, which lets scene
 * cost be tested without a window. Each test adds it to an engine, loads a scene, runs frames and
 * reads the counts of the last frame. Quality level and hall option are process-wide settings, so
 * the helper that changes them sets them back once its frame has run.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "presentation/MatchDecor.h"
#include "scenes/MenuBackground.h"

using namespace rp;

namespace {

// Holds plain copies of the counts, because the renderer they come from goes away with the
// helper's local engine.
struct Counted {
  int cameras;
  int draws;
  std::size_t triangles;
};

// The menu background with its hall and crowd, as a window would show it.
Counted CountMenuBackground(int quality) {
  const int saved = Application::qualityLevel;
  Application::qualityLevel = quality;
  MatchDecorOptions::hallWithoutWindow = true;
  Engine engine;
  auto& renderer = engine.AddSubsystem(std::make_unique<NullRenderer>());
  engine.scenes().Register(0, "menu background", [](Scene& s) { BuildMenuBackground(s); });
  // The scene is built here, so the quality level and the hall option have to be set before this
  // call.
  engine.LoadSceneNow(0);
  engine.RunFrame();
  Application::qualityLevel = saved;
  MatchDecorOptions::hallWithoutWindow = false;
  return {renderer.lastFrame().cameras, renderer.lastFrame().draws, renderer.lastFrame().triangles};
}

}  // namespace

TEST(NullRenderer, CountsWhatEachActiveCameraWouldDraw) {
  Engine engine;
  auto& renderer = engine.AddSubsystem(std::make_unique<NullRenderer>());
  Object* hidden = nullptr;
  Camera* second = nullptr;
  engine.scenes().Register(0, "counting", [&](Scene& scene) {
    scene.CreateObject("A").AddComponent<Camera>();
    second = &scene.CreateObject("B").AddComponent<Camera>();
    auto box = Mesh::Box({1, 1, 1});  // 12 triangles, shared
    scene.CreateObject("Box1").AddComponent<MeshRenderer>(box);
    scene.CreateObject("Box2").AddComponent<MeshRenderer>(box);
    hidden = &scene.CreateObject("Hidden");
    hidden->AddComponent<MeshRenderer>(box);
    scene.CreateObject("NoMesh").AddComponent<MeshRenderer>();
  });
  engine.LoadSceneNow(0);
  hidden->SetActive(false);
  engine.RunFrame();
  EXPECT_EQ(renderer.lastFrame().cameras, 2);
  // The inactive object and the renderer without a mesh add nothing, so 2 cameras x 2 boxes = 4
  // draws, and 4 x 12 = 48 triangles.
  EXPECT_EQ(renderer.lastFrame().draws, 4);  // two visible boxes for each of two cameras
  EXPECT_EQ(renderer.lastFrame().triangles, 48u);

  // Switching off the camera component alone is enough to take it out of the count; its object
  // stays active. One camera and three boxes then give 3 draws.
  second->SetEnabled(false);
  hidden->SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(renderer.lastFrame().cameras, 1);
  EXPECT_EQ(renderer.lastFrame().draws, 3);
  EXPECT_EQ(renderer.framesRendered(), 2);
}

TEST(NullRenderer, ScreenshotRequestEndsTheRunAsAFailure) {
  Engine engine;
  auto& renderer = engine.AddSubsystem(std::make_unique<NullRenderer>());
  engine.scenes().Register(0, "empty", [](Scene&) {});
  engine.LoadSceneNow(0);
  Log::Clear();
  renderer.RequestScreenshot("/tmp/never.png", 3);
  // Run may go on for 10 frames but has to stop at frame 3, where the screenshot is due. No
  // picture can be made, so the exit code reports a failure.
  EXPECT_EQ(engine.Run(10), 3u);
  EXPECT_TRUE(Application::quitRequested);
  EXPECT_EQ(Application::exitCode, 1);
  EXPECT_TRUE(Log::Contains("headless", LogLevel::Error));
}

TEST(NullRenderer, MenuBackgroundStaysNearItsTriangleBudget) {
  for (int quality = 0; quality <= 3; ++quality) {
    const Counted c = CountMenuBackground(quality);
    SCOPED_TRACE("quality " + std::to_string(quality));
    EXPECT_EQ(c.cameras, 1);
    // One camera; the software renderer holds 60 fps at about 20k triangles. The match's hall
    // draws its crowd figure by figure (one colour each), as it does behind a match.
    EXPECT_LE(c.triangles, quality == 3 ? 30000u : 22000u);
    // The lower limit makes a nearly empty scene fail too, which the upper limits alone would let
    // pass.
    EXPECT_GE(c.triangles, 2000u);
    EXPECT_LE(c.draws, 260);
    std::printf("quality %d: %d draws, %zu triangles\n", quality, c.draws, c.triangles);
  }
}
