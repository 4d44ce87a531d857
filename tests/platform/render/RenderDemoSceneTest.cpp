/*
 * Runs the demo scene in an offscreen 1280x720 window and passes once a screenshot file exists;
 * the picture's content is not checked.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/render/PngReader.h"
#include "platform/render/RenderFixture.h"
#include "scenes/RenderDemoScene.h"

using namespace rp;
using rp::test::RenderFixture;


class RenderDemoSceneTest : public RenderFixture {};

TEST_F(RenderDemoSceneTest, WritesScreenshot) {
  OpenWindow(1280, 720);
  RP_REQUIRE_GL();
  engine->scenes().Register(0, "demo", BuildRenderDemoScene);
  engine->LoadSceneNow(0);
  const auto path = TempFile("demo.png");
  // Frame 30 lies well inside the 100 frames Run allows, so the picture is due before that limit.
  renderer->RequestScreenshot(path.string(), 30);
  engine->Run(100);
  ASSERT_TRUE(std::filesystem::exists(path));
  std::filesystem::copy_file(path, "/tmp/rp_demo.png", std::filesystem::copy_options::overwrite_existing);
}
