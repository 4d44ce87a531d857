#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CourtMeshes.h"
#include "platform/render/PngReader.h"
#include "platform/render/RenderFixture.h"
#include "scenes/MenuBackground.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

bool Greenish(glm::ivec3 c) { return c.g > c.r + 40 && c.g > c.b + 30; }
bool Wood(glm::ivec3 c) { return c.r > 70 && c.r > c.g + 15 && c.g > c.b + 10; }
bool White(glm::ivec3 c) { return c.r > 170 && c.g > 170 && c.b > 170; }
bool Red(glm::ivec3 c) { return c.r > 140 && c.g < 90 && c.b < 90; }
bool Blue(glm::ivec3 c) { return c.b > 140 && c.r < 90 && c.g < 130; }

std::string Describe(glm::ivec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

class MenuBackgroundLook : public RenderFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Plays 100 frames of the menu background at the test's quality level and returns the picture
  // of the last one; empty when the machine has no GL.
  PixelImage TakePicture() {
    Application::qualityLevel = GetParam();
    OpenWindow(640, 360);
    if (!renderer) return {};
    // The players stand on the court's floors: without the physics world they would fall
    // through it, out of the picture.
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    engine->scenes().Register(0, "menu background", [](Scene& s) { BuildMenuBackground(s); });
    engine->LoadSceneNow(0);
    const auto path = TempFile("menu_background.png");
    // The camera circles and the players move: the picture is taken on the last frame, where
    // the camera and the bodies stand when the test projects through them.
    renderer->RequestScreenshot(path.string(), 100);
    engine->Run(100);
    // Run stops after the frame it was asked for; the screenshot is written when the next one
    // ends, and one frame moves the camera and the bodies by a hundredth of a unit or so.
    engine->RunFrame();
    EXPECT_EQ(Application::exitCode, 0);
    return rp::test::ReadPng(path);
  }
  const Camera& MenuCamera() {
    return *engine->scenes().active()->Find(MenuBackgroundNames::kCamera)->GetComponent<Camera>();
  }
};

// The picture a player should recognise behind the menu, at every quality level: the match's
// green court with white lines where the court frame puts them, the match's hall around it,
// each player in its colour where it stands.
TEST_P(MenuBackgroundLook, ScreenshotShowsCourtLinesHallAndPlayers) {
  const PixelImage png = TakePicture();
  RP_REQUIRE_GL();
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 360);
  const Camera& camera = MenuCamera();
  const glm::ivec2 size(png.width, png.height);
  auto pixelOf = [&](glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world, size);
    EXPECT_GE(s.z, 0.0f);
    EXPECT_LE(s.z, 1.0f);
    return png.Pixel(static_cast<int>(s.x), png.height - 1 - static_cast<int>(s.y));
  };

  // Open court in front of each player, clear of lines, bodies and their shadows.
  for (glm::vec3 floor : {glm::vec3(-6.5f, 0, -2.4f), glm::vec3(5.5f, 0, -1.8f), glm::vec3(-1.3f, 0, 1.5f)}) {
    const glm::ivec3 c = pixelOf(floor);
    EXPECT_TRUE(Greenish(c)) << "court at x " << floor.x << " z " << floor.z << " is " << Describe(c);
  }
  // Lines at their court-frame positions.
  const std::vector<glm::vec3> lines = {
      {-CourtLines::kShortService, 0, -2.0f}, {CourtLines::kShortService, 0, -2.0f},
      {-CourtLines::kBackLine, 0, -1.0f},     {-4.0f, 0, -CourtLines::kDoublesSide},
      {-4.0f, 0, -CourtLines::kSinglesSide},  {6.0f, 0, 0.0f},  // centre line
      {-CourtLines::kLongServiceDoubles, 0, -3.0f}};
  for (glm::vec3 line : lines) {
    const glm::ivec3 c = pixelOf(line);
    EXPECT_TRUE(White(c)) << "line at x " << line.x << " z " << line.z << " is " << Describe(c);
  }
  // No line where there is none: the centre line stops at the short service lines.
  EXPECT_TRUE(Greenish(pixelOf({0.0f - 1.5f, 0, 0.0f}))) << Describe(pixelOf({-1.5f, 0, 0}));
}

// The hall round the court and both players' shirts. The camera circles the court, so the hall
// is judged by what fills the picture's top rows (stands and walls, never the empty clear colour)
// and by the wood floor showing somewhere beyond the run-off; the players are found by projecting
// their torsos through the camera of the frame the picture was taken in.
TEST_P(MenuBackgroundLook, ScreenshotShowsTheHallAndBothPlayers) {
  const PixelImage png = TakePicture();
  RP_REQUIRE_GL();
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 360);
  Scene& scene = *engine->scenes().active();
  const Camera& camera = MenuCamera();
  const glm::ivec2 size(png.width, png.height);

  // Rows are stored top first. The clear colour is what shows where nothing is drawn.
  const glm::ivec3 clear = glm::ivec3(glm::round(camera.clearColour * 255.0f));
  auto isClear = [&](glm::ivec3 c) {
    return std::abs(c.r - clear.r) <= 3 && std::abs(c.g - clear.g) <= 3 && std::abs(c.b - clear.b) <= 3;
  };
  int topPixels = 0, topClear = 0, wood = 0;
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x) {
      const glm::ivec3 c = png.Pixel(x, y);
      if (Wood(c)) ++wood;
      if (y < png.height / 5) {
        ++topPixels;
        if (isClear(c)) ++topClear;
      }
    }
  EXPECT_LT(topClear, topPixels / 20) << "the top of the picture is empty: " << topClear << " of " << topPixels;
  EXPECT_GT(wood, png.width * png.height / 200) << "no hall floor shows: " << wood << " wood pixels";

  for (const char* name : {MenuBackgroundNames::kRed, MenuBackgroundNames::kBlue}) {
    const Object* torso = scene.Find(name)->FindChild("Torso");
    ASSERT_NE(torso, nullptr);
    const glm::vec3 s = camera.WorldToScreenPoint(torso->transform.position(), size);
    ASSERT_TRUE(s.x >= 0 && s.x < png.width && s.y >= 0 && s.y < png.height) << name << " is out of the picture";
    const glm::ivec3 c = png.Pixel(static_cast<int>(s.x), png.height - 1 - static_cast<int>(s.y));
    if (std::string(name) == MenuBackgroundNames::kRed)
      EXPECT_TRUE(Red(c)) << "red player's shirt is " << Describe(c);
    else
      EXPECT_TRUE(Blue(c)) << "blue player's shirt is " << Describe(c);
  }
}

INSTANTIATE_TEST_SUITE_P(EachQuality, MenuBackgroundLook, ::testing::Values(0, 1, 2, 3));
