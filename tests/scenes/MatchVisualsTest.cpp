#include <gtest/gtest.h>

#include "court/Shuttle.h"
#include "scoring/Points.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderFixture.h"
#include "scenes/MatchScene.h"
#include "scenes/MatchVisuals.h"
#include "setup/Register.h"

using namespace rp;
using rp::test::RenderFixture;

namespace {

void BuildDressedMatch(Scene& scene) {
  BuildMatchScene(scene);
  AddMatchVisuals(scene);
  Object& red = scene.CreateObject("Player1", "Player");
  red.transform.SetPosition({-5.0f, 0.0f, -1.0f});
  red.transform.SetEulerAngles({0, 90, 0});
  AddCourtPlayerFigure(scene, red, 1);
}

std::string Describe(glm::ivec3 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

// Dressing adds looks only: every match object keeps its name, and nothing new collides with
// the names the game looks up.
TEST(MatchVisuals, AddsRenderersWithoutTakingTheMatchObjectsNames) {
  ResetRegisterForTests();
  Engine engine;
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  auto& renderer = engine.AddSubsystem(std::make_unique<NullRenderer>());
  engine.scenes().Register(kMatchSceneIndex, "match", BuildDressedMatch);
  engine.LoadSceneNow(kMatchSceneIndex);
  engine.RunFrame();
  Scene& scene = *engine.scenes().active();
  for (const char* name : {"Net", "Shuttle", "Shadow", "RedGlow", "Points", "NetPostNear"}) {
    int count = 0;
    for (const auto& object : scene.objects()) count += object->name == name;
    EXPECT_EQ(count, 1) << name;
  }
  EXPECT_NE(scene.FindAny("Shuttle")->FindChild(MatchVisualsNames::kShuttleModel), nullptr);
  EXPECT_NE(scene.FindAny("RedGlow")->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(renderer.lastFrame().cameras, 1);
  EXPECT_GT(renderer.lastFrame().draws, 10);
  Animator* animator = scene.Find("Player1")->GetComponentInChildren<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->Play("Overhead Swing"));
  EXPECT_EQ(animator->currentState(), "Overhead Swing");
}

class MatchVisualsPicture : public RenderFixture {};

// The match as a player sees it from the side: green court, the red player, the shuttle with
// its red glow and its shadow on the floor.
TEST_F(MatchVisualsPicture, ShowsCourtPlayerShuttleGlowAndShadow) {
  ResetRegisterForTests();
  OpenWindow(640, 360);
  RP_REQUIRE_GL();
  engine->scenes().Register(kMatchSceneIndex, "match", BuildDressedMatch);
  engine->LoadSceneNow(kMatchSceneIndex);
  Scene& scene = *engine->scenes().active();
  // No physics world: the shuttle hangs where it is put. Its glow is forced on (the rally logic
  // would show it only in a racquet zone); the shadow keeper moves glow and shadow to it.
  Object& shuttle = *scene.FindAny("Shuttle");
  shuttle.GetComponent<Shuttle>()->SetEnabled(false);
  scene.FindAny("Points")->GetComponent<Points>()->SetEnabled(false);  // it grounds the shuttle between rallies
  const glm::vec3 at(-2.5f, 3.2f, 1.0f);
  shuttle.SetActive(true);
  shuttle.transform.SetPosition(at);
  scene.FindAny("RedGlow")->SetActive(true);
  engine->RunFrame();
  const PixelImage image = RenderFrame();
  Screenshot::WritePng(image, TempFile("match.png").string());  // kept with RP_KEEP_SCREENSHOTS

  // The camera that drew the frame: the match has a second one, off unless two people share the screen.
  const Camera* drawn = nullptr;
  for (const auto& object : scene.objects())
    if (auto* c = object->GetComponent<Camera>(); c && c->isActiveAndEnabled() && !drawn) drawn = c;
  ASSERT_NE(drawn, nullptr);
  const Camera& camera = *drawn;
  auto screenOf = [&](glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world, {image.width, image.height});
    return glm::ivec2(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
  };
  auto pixelOf = [&](glm::vec3 world) {
    const glm::ivec2 p = screenOf(world);
    return image.Pixel(p.x, p.y);
  };
  // Small things (a shuttle a few pixels wide, a shirt under an arm's shadow): some pixel near
  // where the point lands must show the colour.
  auto anyNear = [&](glm::vec3 world, int radius, auto&& is) {
    const glm::ivec2 p = screenOf(world);
    for (int y = p.y - radius; y <= p.y + radius; ++y)
      for (int x = p.x - radius; x <= p.x + radius; ++x)
        if (is(image.Pixel(x, y))) return true;
    return false;
  };
  const glm::ivec3 court = pixelOf({6.5f, 0, -2.0f});
  EXPECT_GT(court.g, court.r + 40) << Describe(court);
  // The glow is drawn as rings around the shuttle: some strongly red pixel close to it.
  EXPECT_TRUE(anyNear(at, 14, [](glm::ivec3 c) { return c.r > 180 && c.g < 90 && c.b < 90; })) << "red glow";
  const glm::ivec3 marker = pixelOf({at.x, 0.0f, at.z});
  const glm::ivec3 besideMarker = pixelOf({at.x + 0.5f, 0.0f, at.z});
  EXPECT_LT(marker.r + marker.g + marker.b, besideMarker.r + besideMarker.g + besideMarker.b - 60)
      << "shadow " << Describe(marker) << " beside it " << Describe(besideMarker);
  EXPECT_TRUE(anyNear(at, 2, [](glm::ivec3 c) { return c.r > 180 && c.g > 180 && c.b > 180; })) << "white shuttle";
  const glm::vec3 torso = scene.Find("Player1")->FindChild("Torso")->transform.position();
  EXPECT_TRUE(anyNear(torso, 3, [](glm::ivec3 c) { return c.r > 150 && c.g < 90 && c.b < 90; })) << "red shirt";
}
