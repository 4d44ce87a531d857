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
    const PixelImage image = RenderFrame();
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

// More casters than the shader's list of covered map regions: merged regions must still cover
// every one of them, so each ball keeps its shadow.
TEST_P(ShadowTest, EveryOneOfManyCastersKeepsItsShadow) {
  Application::qualityLevel = GetParam();
  OpenWindow(400, 200);
  RP_REQUIRE_GL();
  Camera* camera = nullptr;
  constexpr int kBalls = 11;
  engine->scenes().Register(0, "shadows", [&](Scene& scene) {
    scene.CreateObject("Floor").AddComponent<MeshRenderer>(Mesh::Plane(30, 20), glm::vec3(0.8f));
    auto ball = Mesh::Sphere(0.35f, 12, 8);
    for (int i = 0; i < kBalls; ++i) {
      Object& o = scene.CreateObject("Ball" + std::to_string(i));
      o.transform.SetPosition({static_cast<float>(i - kBalls / 2), 1.0f, 0.0f});
      o.AddComponent<MeshRenderer>(ball, glm::vec3(0.9f, 0.2f, 0.2f), true);
    }
    Object& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    Object& eye = scene.CreateObject("Camera");
    eye.transform.SetPosition({0, 5, -5});
    eye.transform.LookAt({0, 0, 0});
    camera = &eye.AddComponent<Camera>();
  });
  engine->LoadSceneNow(0);
  const PixelImage image = RenderFrame();
  auto brightness = [&](glm::vec3 world) {
    const glm::vec3 p = camera->WorldToScreenPoint(world, {image.width, image.height});
    return Brightness(image.Pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y)));
  };
  for (int i = 0; i < kBalls; ++i) {
    const float x = static_cast<float>(i - kBalls / 2);
    const int under = brightness({x, 0, 0});
    const int between = brightness({x + 0.5f, 0, 0});
    EXPECT_LT(under, between * 8 / 10) << "ball " << i << ": under " << under << ", between " << between;
  }
}
