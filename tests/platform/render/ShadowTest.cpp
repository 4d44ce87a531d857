#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

// A grey floor, a ball hanging above its centre, the light straight down, a camera looking
// down at an angle so the floor under the ball shows past it.
struct ShadowScene {
  Camera* camera = nullptr;
  MeshRenderer* ball = nullptr;
  void Build(Scene& scene) {
    scene.CreateObject("Floor").AddComponent<MeshRenderer>(Mesh::Plane(20, 20), glm::vec3(0.8f));
    Object& body = scene.CreateObject("Ball");
    body.transform.SetPosition({0, 1.0f, 0});
    ball = &body.AddComponent<MeshRenderer>(Mesh::Sphere(0.4f, 16, 12), glm::vec3(0.9f, 0.2f, 0.2f), true);
    Object& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});  // forward points down
    sun.AddComponent<Light>();
    Object& eye = scene.CreateObject("Camera");
    eye.transform.SetPosition({0, 5, -5});
    eye.transform.LookAt({0, 0, 0});
    camera = &eye.AddComponent<Camera>();
  }
};

int Brightness(glm::ivec3 c) { return c.r + c.g + c.b; }

}  // namespace

class ShadowTest : public RenderFixture, public ::testing::WithParamInterface<int> {};

// At every quality the floor under a shadow caster is darker than the open floor beside it,
// and only while the caster casts.
TEST_P(ShadowTest, CasterDarkensTheFloorUnderIt) {
  Application::qualityLevel = GetParam();
  OpenWindow(200, 200);
  RP_REQUIRE_GL();
  ShadowScene s;
  engine->scenes().Register(0, "shadow", [&](Scene& scene) { s.Build(scene); });
  engine->LoadSceneNow(0);
  auto floorBrightness = [&](glm::vec3 world) {
    engine->RunFrame();
    PixelImage image;
    EXPECT_TRUE(Screenshot::Capture(image));
    const glm::vec3 p = s.camera->WorldToScreenPoint(world, {200, 200});
    return Brightness(image.Pixel(static_cast<int>(p.x), 199 - static_cast<int>(p.y)));
  };
  const int under = floorBrightness({0, 0, 0});
  const int open = floorBrightness({2.5f, 0, 0});
  EXPECT_LT(under, open * 8 / 10) << "under " << under << ", open " << open;
  s.ball->castsShadow = false;
  const int uncast = floorBrightness({0, 0, 0});
  EXPECT_NEAR(uncast, open, 6);
}

INSTANTIATE_TEST_SUITE_P(EachQuality, ShadowTest, ::testing::Values(0, 1, 2, 3));
