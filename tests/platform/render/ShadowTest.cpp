#include <gtest/gtest.h>

#include <array>
#include <string>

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

// A low, slanting light throws the shadow well away from under the caster: the shadowed part of
// the floor must be found along the light, and the floor right under the caster stays lit. Two
// cameras side by side each show it, so the shadowed area is found per view. Only the shadow
// map follows the light; blobs lie straight under their casters.
class ShadowMapTest : public ShadowTest {};

TEST_P(ShadowMapTest, SlantingLightThrowsTheShadowAlongItInEveryView) {
  Application::qualityLevel = GetParam();
  OpenWindow(400, 200);
  RP_REQUIRE_GL();
  std::array<Camera*, 2> cameras{};
  glm::vec3 shadowSpot{};
  engine->scenes().Register(0, "slant", [&](Scene& scene) {
    scene.CreateObject("Floor").AddComponent<MeshRenderer>(Mesh::Plane(30, 30), glm::vec3(0.8f));
    Object& body = scene.CreateObject("Ball");
    body.transform.SetPosition({0, 1.5f, 0});
    body.AddComponent<MeshRenderer>(Mesh::Sphere(0.4f, 16, 12), glm::vec3(0.9f, 0.2f, 0.2f), true);
    Object& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({40, 90, 0});
    sun.AddComponent<Light>();
    const glm::vec3 d = sun.transform.forward();
    shadowSpot = glm::vec3(0, 1.5f, 0) + d * (1.5f / -d.y);
    for (int i = 0; i < 2; ++i) {
      Object& eye = scene.CreateObject("Camera" + std::to_string(i));
      eye.transform.SetPosition({i == 0 ? -2.0f : 2.0f, 6, -6});
      eye.transform.LookAt({0.8f, 0, 0});
      cameras[i] = &eye.AddComponent<Camera>();
      cameras[i]->viewport = {i * 0.5f, 0.0f, 0.5f, 1.0f};
      cameras[i]->depth = static_cast<float>(i);
    }
  });
  engine->LoadSceneNow(0);
  ASSERT_GT(glm::length(glm::vec2(shadowSpot.x, shadowSpot.z)), 1.0f) << "the light must slant";
  const PixelImage image = RenderFrame();
  for (int i = 0; i < 2; ++i) {
    auto brightness = [&](glm::vec3 world) {
      const glm::vec3 p = cameras[i]->WorldToScreenPoint(world, {image.width, image.height});
      return Brightness(image.Pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y)));
    };
    const int shadowed = brightness(shadowSpot);
    const int underBall = brightness({0, 0, 0.6f});
    const int open = brightness(shadowSpot + glm::vec3(0, 0, 1.5f));
    EXPECT_LT(shadowed, open * 8 / 10) << "view " << i << ": shadowed " << shadowed << ", open " << open;
    EXPECT_NEAR(underBall, open, 12) << "view " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(MapQualities, ShadowMapTest, ::testing::Values(2, 3));
