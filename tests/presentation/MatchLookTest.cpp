// The decorated match scene on the software renderer: what each view shows, the split screen,
// and the crowd's colours in the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngReader.h"
#include "platform/render/RenderFixture.h"
#include "presentation/MatchDecor.h"
#include "presentation/SpectatorJump.h"
#include "scenes/MatchScene.h"
#include "setup/Register.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

bool Greenish(glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 20; }

std::string Describe(glm::ivec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class MatchLookTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ResetRegisterForTests();
  }
  void TearDown() override {
    ResetRegisterForTests();
    RenderFixture::TearDown();
  }

  // Renders the match scene and returns the picture of the given frame.
  PixelImage Shoot(const std::string& file, int frame = 10) {
    engine->scenes().Register(kMatchSceneIndex, "match", BuildMatchScene);
    engine->LoadSceneNow(kMatchSceneIndex);
    const auto path = TempFile(file);
    renderer->RequestScreenshot(path.string(), frame);
    engine->Run(frame + 20);
    EXPECT_EQ(Application::exitCode, 0);
    return rp::test::ReadPng(path);
  }

  Scene& scene() { return *engine->scenes().active(); }
  const Camera& CameraNamed(const char* name) { return *scene().FindAny(name)->GetComponent<Camera>(); }

  glm::ivec3 PixelOf(const PixelImage& png, const Camera& camera, glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world, {png.width, png.height});
    EXPECT_GE(s.z, 0.0f) << "behind the camera";
    EXPECT_LE(s.z, 1.0f);
    return png.Pixel(static_cast<int>(s.x), png.height - 1 - static_cast<int>(s.y));
  }
};

TEST_F(MatchLookTest, SideViewShowsTheCourtAndEachSpectatorInItsOwnColour) {
  SinglePlayerCameraStatics::altCamera = true;
  OpenWindow(640, 360);
  RP_REQUIRE_GL();
  const PixelImage png = Shoot("side.png");
  ASSERT_EQ(png.width, 640);
  const Camera& cam = CameraNamed(MatchDecorNames::kMainCamera);
  for (glm::vec3 floor : {glm::vec3(-5.0f, 0, 1.2f), glm::vec3(5.0f, 0, -1.5f), glm::vec3(-2.0f, 0, -2.0f)})
    EXPECT_TRUE(Greenish(PixelOf(png, cam, floor))) << "court at x " << floor.x << " is "
                                                    << Describe(PixelOf(png, cam, floor));
  // Front-row spectators of the far stand: the chest shows the spectator's own colour.
  int checked = 0;
  for (const auto& object : scene().objects()) {
    auto* jump = object->GetComponent<SpectatorJump>();
    if (!jump || object->parent()->name != "FarStand" || std::abs(object->transform.position().x) > 5.0f ||
        object->transform.position().z > 9.5f)
      continue;
    const glm::vec3 chest = object->transform.position() + glm::vec3(0, 0.75f, -0.2f);
    const glm::ivec3 c = PixelOf(png, cam, chest);
    const glm::vec3 want = jump->colour();
    // Lit, so darker or lighter than the colour itself, but the strongest channel is the same.
    const int wantMax = want.r >= want.g && want.r >= want.b ? 0 : (want.g >= want.b ? 1 : 2);
    const int gotMax = c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2);
    const float second = want[(wantMax + 1) % 3] + want[(wantMax + 2) % 3];
    if (second > 0.8f * want[wantMax]) continue;  // two channels nearly equal: no clear winner
    EXPECT_EQ(gotMax, wantMax) << object->name << " drawn " << Describe(c);
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

class MatchLookAtQuality : public MatchLookTest, public ::testing::WithParamInterface<int> {};

TEST_P(MatchLookAtQuality, SplitScreenHalvesShowTheirOwnEndOfTheHall) {
  Application::qualityLevel = GetParam();
  SinglePlayerCameraStatics::altCamera = false;
  SinglePlayerCameraStatics::twoPlayerCam = true;
  OpenWindow(640, 360);
  RP_REQUIRE_GL();
  const PixelImage png = Shoot("split.png");
  ASSERT_EQ(png.width, 640);
  const Camera& left = CameraNamed(MatchDecorNames::kMainCamera);
  const Camera& right = CameraNamed(MatchDecorNames::kSecondCamera);
  // Each camera sees the court in its own half of the picture (the far points close enough to
  // the net to be seen under it rather than through its cords).
  for (glm::vec3 floor : {glm::vec3(-3.2f, 0, 1.6f), glm::vec3(3.2f, 0, -1.6f)}) {
    const glm::vec3 l = left.WorldToScreenPoint(floor, {png.width, png.height});
    const glm::vec3 r = right.WorldToScreenPoint(floor, {png.width, png.height});
    EXPECT_LT(l.x, png.width / 2);
    EXPECT_GE(r.x, png.width / 2);
    EXPECT_TRUE(Greenish(PixelOf(png, left, floor))) << Describe(PixelOf(png, left, floor));
    EXPECT_TRUE(Greenish(PixelOf(png, right, floor))) << Describe(PixelOf(png, right, floor));
  }
  // Each half faces the other side's end: its banner shows in that side's colour.
  const glm::ivec3 blueEnd = PixelOf(png, left, {24.7f, 7.0f, 0.0f});
  const glm::ivec3 redEnd = PixelOf(png, right, {-24.7f, 7.0f, 0.0f});
  EXPECT_TRUE(blueEnd.b > blueEnd.r + 60) << "left half, far end " << Describe(blueEnd);
  EXPECT_TRUE(redEnd.r > redEnd.b + 60) << "right half, far end " << Describe(redEnd);
  // The two views face opposite ends: mirrored halves would differ little, these differ a lot.
  long difference = 0;
  for (int y = 0; y < png.height; y += 2)
    for (int x = 0; x < png.width / 2; x += 2) {
      const glm::ivec3 d = glm::abs(png.Pixel(x, y) - png.Pixel(x + png.width / 2, y));
      difference += d.r + d.g + d.b;
    }
  const double mean = static_cast<double>(difference) / ((png.height / 2) * (png.width / 4));
  EXPECT_GT(mean, 15.0) << "the halves look alike";
}

INSTANTIATE_TEST_SUITE_P(Qualities, MatchLookAtQuality, ::testing::Values(0, 2));

}  // namespace
