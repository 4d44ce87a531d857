#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

constexpr glm::vec3 kRed{1, 0, 0};
constexpr glm::vec3 kBlue{0, 0, 1};
constexpr glm::vec3 kGreen{0, 1, 0};

Object& Block(Scene& scene, const char* name, glm::vec3 at, glm::vec3 colour, glm::vec3 size = glm::vec3(1.0f)) {
  Object& object = scene.CreateObject(name);
  object.transform.SetPosition(at);
  object.AddComponent<MeshRenderer>(Mesh::Box(size), colour).unlit = true;
  return object;
}

Camera& AddCamera(Scene& scene, const char* name, glm::vec3 at, glm::vec3 euler) {
  Object& object = scene.CreateObject(name);
  object.transform.SetPosition(at);
  object.transform.SetEulerAngles(euler);
  Camera& camera = object.AddComponent<Camera>();
  camera.clearColour = glm::vec3(0.0f);
  return camera;
}

bool Is(glm::ivec3 c, glm::vec3 colour) {
  const glm::ivec3 want(glm::round(colour * 255.0f));
  return glm::all(glm::lessThanEqual(glm::abs(c - want), glm::ivec3(8)));
}

std::string Describe(glm::ivec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

class CameraViewTest : public RenderFixture {
 protected:
  PixelImage Frame() {
    engine->RunFrame();
    PixelImage image;
    EXPECT_TRUE(Screenshot::Capture(image));
    return image;
  }
};

// A camera with no rotation looks along +z with +x to the right and +y up, as the scene data
// assumes; the view must not come out mirrored or upside down.
TEST_F(CameraViewTest, IdentityCameraLooksAlongPlusZWithXRightAndYUp) {
  OpenWindow(200, 200);
  RP_REQUIRE_GL();
  engine->scenes().Register(0, "axes", [](Scene& scene) {
    AddCamera(scene, "Camera", {0, 0, 0}, {0, 0, 0});
    Block(scene, "Right", {2, 0, 8}, kRed);
    Block(scene, "Up", {0, 2, 8}, kGreen);
    Block(scene, "Behind", {0, 0, -8}, kBlue, glm::vec3(30.0f));  // must not show
  });
  engine->LoadSceneNow(0);
  const PixelImage image = Frame();
  const Camera& camera = *engine->scenes().active()->Find("Camera")->GetComponent<Camera>();
  const glm::vec3 right = camera.WorldToScreenPoint({2, 0, 8}, {200, 200});
  EXPECT_GT(right.x, 100.0f);
  EXPECT_NEAR(right.y, 100.0f, 1.0f);
  // Rows of the image run from the top.
  EXPECT_TRUE(Is(image.Pixel(static_cast<int>(right.x), 99), kRed)) << Describe(image.Pixel(static_cast<int>(right.x), 99));
  const glm::vec3 up = camera.WorldToScreenPoint({0, 2, 8}, {200, 200});
  EXPECT_GT(up.y, 100.0f);
  EXPECT_TRUE(Is(image.Pixel(100, 199 - static_cast<int>(up.y)), kGreen));
  EXPECT_TRUE(Is(image.Pixel(30, 100), glm::vec3(0.0f))) << "left side empty, got " << Describe(image.Pixel(30, 100));
  EXPECT_TRUE(Is(image.Pixel(100, 170), glm::vec3(0.0f))) << "bottom empty, got " << Describe(image.Pixel(100, 170));
}

// Faces are culled by winding: from outside a box, its lit outer face shows, never the unlit
// inside of its far face (which would mean the view's mirroring turned the winding around).
TEST_F(CameraViewTest, OuterFacesShowUnderTheMirroredView) {
  OpenWindow(100, 100);
  RP_REQUIRE_GL();
  RenderSettings::ambientColour = glm::vec3(0.2f);
  engine->scenes().Register(0, "box", [](Scene& scene) {
    AddCamera(scene, "Camera", {0, 0, -5}, {0, 0, 0});
    Object& sun = scene.CreateObject("Sun");
    sun.AddComponent<Light>().colour = glm::vec3(1.0f);  // travels along +z, onto the box's near face
    scene.CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box({2, 2, 2}), glm::vec3(0.5f));
    Object& mirrored = scene.CreateObject("Mirrored");
    mirrored.transform.SetPosition({0, 0, 3});
    mirrored.transform.SetLocalScale({-1, 1, 1});
    mirrored.AddComponent<MeshRenderer>(Mesh::Box({20, 20, 0.5f}), glm::vec3(0.5f));
  });
  engine->LoadSceneNow(0);
  const PixelImage image = Frame();
  // 0.5 x (ambient 0.2 + light 1.0) = 0.6 of full scale on the near face.
  EXPECT_TRUE(Is(image.Pixel(50, 50), glm::vec3(0.6f))) << Describe(image.Pixel(50, 50));
  // Around it, the mirrored wall behind shows its lit near face too.
  EXPECT_TRUE(Is(image.Pixel(5, 5), glm::vec3(0.6f))) << Describe(image.Pixel(5, 5));
  RenderSettings::ambientColour = glm::vec3(0.38f, 0.40f, 0.46f);
}

// Two cameras share the screen, left and right half, each with its own view.
TEST_F(CameraViewTest, TwoHalfScreenCamerasShowTheirOwnViews) {
  OpenWindow(320, 160);
  RP_REQUIRE_GL();
  engine->scenes().Register(0, "split", [](Scene& scene) {
    Block(scene, "RedBlock", {-20, 0, 0}, kRed, glm::vec3(3.0f));
    Block(scene, "BlueBlock", {20, 0, 0}, kBlue, glm::vec3(3.0f));
    Camera& left = AddCamera(scene, "Left", {-20, 0, -6}, {0, 0, 0});
    left.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    Camera& right = AddCamera(scene, "Right", {20, 0, -6}, {0, 0, 0});
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    right.clearColour = glm::vec3(0.2f);
  });
  engine->LoadSceneNow(0);
  const PixelImage image = Frame();
  EXPECT_TRUE(Is(image.Pixel(80, 80), kRed)) << Describe(image.Pixel(80, 80));
  EXPECT_TRUE(Is(image.Pixel(240, 80), kBlue)) << Describe(image.Pixel(240, 80));
  // Each camera clears only its own half.
  EXPECT_TRUE(Is(image.Pixel(2, 2), glm::vec3(0.0f))) << Describe(image.Pixel(2, 2));
  EXPECT_TRUE(Is(image.Pixel(318, 2), glm::vec3(0.2f))) << Describe(image.Pixel(318, 2));
  EXPECT_EQ(renderer->lastFrame().cameras, 2);
}

// Higher depth draws later, over the cameras before it; an inactive camera draws nothing.
TEST_F(CameraViewTest, CamerasDrawInDepthOrderAndInactiveOnesNot) {
  OpenWindow(100, 100);
  RP_REQUIRE_GL();
  Camera* overlay = nullptr;
  Camera* main = nullptr;
  engine->scenes().Register(0, "layers", [&](Scene& scene) {
    Block(scene, "Far", {0, 0, 10}, kRed, glm::vec3(40.0f, 40.0f, 1.0f));
    overlay = &AddCamera(scene, "Overlay", {0, 0, 0}, {0, 180, 0});  // looks away, at nothing
    overlay->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
    overlay->clearColour = kGreen;
    overlay->depth = 1.0f;
    main = &AddCamera(scene, "Main", {0, 0, 0}, {0, 0, 0});
  });
  engine->LoadSceneNow(0);
  PixelImage image = Frame();
  EXPECT_TRUE(Is(image.Pixel(50, 50), kGreen)) << "the overlay is drawn last: " << Describe(image.Pixel(50, 50));
  EXPECT_TRUE(Is(image.Pixel(5, 5), kRed));

  overlay->depth = -1.0f;  // now the main camera paints over it
  image = Frame();
  EXPECT_TRUE(Is(image.Pixel(50, 50), kRed)) << Describe(image.Pixel(50, 50));

  overlay->depth = 1.0f;
  overlay->object().SetActive(false);
  image = Frame();
  EXPECT_TRUE(Is(image.Pixel(50, 50), kRed));
  EXPECT_EQ(renderer->lastFrame().cameras, 1);
}
