// The camera set-up's effect on the sticks and the score labels through the frame loop: the
// two-person phone layout turns the labels toward both edges, every other layout leaves them
// where the scene put them. Labels and sticks are found by name, as a HUD built after the
// cameras would leave them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/SinglePlayerCamera.h"
#include "setup/Register.h"

using namespace rp;
using N = SinglePlayerCameraNames;

namespace {

// Pointers to the objects that the scene owns. They are null until Build loads the scene, and the
// tests read them to see what the camera set-up did.
struct Hud {
  Object* sp = nullptr;
  Object* mp1 = nullptr;
  Object* mp2 = nullptr;
  RectTransform* p1Score = nullptr;
  RectTransform* p2Score = nullptr;
  RectTransform* p1Games = nullptr;
  RectTransform* p2Games = nullptr;
  Text* p1GamesText = nullptr;
  RectTransform* info = nullptr;
  RectTransform* gameMenu = nullptr;
};

// These start values differ from every place the set-up is expected to use, so a label that moved
// cannot pass for one left alone. The turn is not zero because adding 180 to 10 gives 190, while
// simply setting 180 would be caught.
constexpr glm::vec2 kStartAnchor{0.2f, 0.8f};
constexpr glm::vec2 kStartPosition{12.0f, -7.0f};
constexpr float kStartTurn = 10.0f;

// Build writes static flags and the register outlives a test, so the register is reset both before
// and after each one.
struct CameraSetupTest : ::testing::Test {
  Engine engine;
  Hud hud;
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override { ResetRegisterForTests(); }

  // Every label starts from the same anchor, position and turn, which is what ExpectUntouched
  // compares against. Asking for text also stores the new Text in hud.p1GamesText whatever the
  // label's name, so only one label may ask for it.
  RectTransform* Label(Scene& s, Object& canvas, const char* name, bool text = false) {
    Object& o = s.CreateObject(name, "Untagged", &canvas);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = kStartAnchor;
    rect.anchoredPosition = kStartPosition;
    rect.SetRotation(kStartTurn);
    if (text) hud.p1GamesText = &o.AddComponent<Text>();
    return &rect;
  }

  // The two flags are set before the scene loads, so the camera set-up finds them in place from
  // its first call. The builder fills hud as it creates the objects, so hud can be read once Build
  // returns.
  void Build(bool twoPlayerCam, bool isMobile) {
    SinglePlayerCameraStatics::twoPlayerCam = twoPlayerCam;
    SinglePlayerCameraStatics::isMobile = isMobile;
    engine.scenes().Register(1, "match", [this](Scene& s) {
      Object& second = s.CreateObject("Second");
      Object& main = s.CreateObject("Main");
      main.AddComponent<Camera>();
      auto& setup = main.AddComponent<SinglePlayerCamera>();
      // The second camera is handed over directly; the sticks and labels are not, which leaves the
      // set-up to look them up by name.
      setup.secondCam = &second;
      setup.secondCamCamera = &second.AddComponent<Camera>();
      setup.secondCamTrans = &second.transform;
      // The HUD comes after the cameras and is found by name.
      Object& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      hud.sp = &s.CreateObject(N::kP1SPJoystick, "Untagged", &canvas);
      hud.mp1 = &s.CreateObject(N::kP1MPJoystick, "Untagged", &canvas);
      hud.mp2 = &s.CreateObject(N::kP2MPJoystick, "Untagged", &canvas);
      hud.p1Score = Label(s, canvas, N::kP1Score);
      hud.p2Score = Label(s, canvas, N::kP2Score);
      // The only label with a Text, because its alignment is checked as well as its place.
      hud.p1Games = Label(s, canvas, N::kP1Games, /*text=*/true);
      hud.p2Games = Label(s, canvas, N::kP2Games);
      hud.info = Label(s, canvas, N::kInfo);
      hud.gameMenu = Label(s, canvas, N::kGameMenu);
    });
    engine.LoadSceneNow(1);
    // One frame is all the set-up gets: the tests look at the labels straight after it.
    engine.RunFrame();
  }
};

// Positions and anchors must match exactly, since nothing should have written to them; the angle
// gets a small tolerance for rounding.
void ExpectUntouched(const RectTransform& r, const char* which) {
  EXPECT_EQ(r.anchorMin, kStartAnchor) << which;
  EXPECT_EQ(r.anchorMax, kStartAnchor) << which;
  EXPECT_EQ(r.pivot, kStartAnchor) << which;
  EXPECT_EQ(r.anchoredPosition, kStartPosition) << which;
  EXPECT_NEAR(r.rotation(), kStartTurn, 1e-3f) << which;
}

// Takes a single anchor because the set-up is expected to put both anchors and the pivot on the
// same point. The turn is the full angle, start turn included, and may be negative.
void ExpectPlaced(const RectTransform& r, glm::vec2 anchor, glm::vec2 position, float turn, const char* which) {
  EXPECT_EQ(r.anchorMin, anchor) << which;
  EXPECT_EQ(r.anchorMax, anchor) << which;
  EXPECT_EQ(r.pivot, anchor) << which;
  EXPECT_EQ(r.anchoredPosition, position) << which;
  // Angles come back in [0, 360).
  const float want = std::fmod(turn + 360.0f, 360.0f);
  // Both sides are brought into the same range before comparing: the game menu's 10 - 90 = -80
  // becomes 280, and the games labels' 10 + 180 stays 190.
  EXPECT_NEAR(std::fmod(r.rotation() + 360.0f, 360.0f), want, 1e-2f) << which;
}

// The only layout of the three tested that moves anything. The scores go to the middle of the top
// edge and the games to the middle of the bottom edge, turned half round, with player 1 at x = -70
// and player 2 mirrored at 70.
TEST_F(CameraSetupTest, PhoneTwoPeopleTurnsTheLabelsAndShowsBothSticks) {
  Build(/*twoPlayerCam=*/true, /*isMobile=*/true);
  EXPECT_FALSE(hud.sp->activeSelf());
  EXPECT_TRUE(hud.mp1->activeSelf());
  EXPECT_TRUE(hud.mp2->activeSelf());
  ExpectPlaced(*hud.p1Score, {0.5f, 1.0f}, {-70, -55}, kStartTurn, "p1 score");
  ExpectPlaced(*hud.p2Score, {0.5f, 1.0f}, {70, -55}, kStartTurn, "p2 score");
  ExpectPlaced(*hud.p1Games, {0.5f, 0.0f}, {-70, 102}, kStartTurn + 180.0f, "p1 games");
  ExpectPlaced(*hud.p2Games, {0.5f, 0.0f}, {70, 102}, kStartTurn + 180.0f, "p2 games");
  ExpectPlaced(*hud.gameMenu, {0.5f, 0.5f}, {0, 0}, kStartTurn - 90.0f, "game menu");
  EXPECT_EQ(hud.info->anchoredPosition, glm::vec2(0, -190));
  EXPECT_EQ(hud.info->anchorMin, kStartAnchor) << "only the message line's position moves";
  // The one-person test finds MiddleCenter on this same label, so UpperLeft here is the set-up's
  // doing.
  EXPECT_EQ(hud.p1GamesText->alignment, TextAlignment::UpperLeft);
}

// Differs from the test above only in twoPlayerCam, which shows that being on a phone is not
// enough to move the labels.
TEST_F(CameraSetupTest, PhoneOnePersonShowsOnlyItsStickAndKeepsTheLabels) {
  Build(/*twoPlayerCam=*/false, /*isMobile=*/true);
  EXPECT_TRUE(hud.sp->activeSelf());
  EXPECT_FALSE(hud.mp1->activeSelf());
  EXPECT_FALSE(hud.mp2->activeSelf());
  for (auto [r, name] : {std::pair{hud.p1Score, "p1 score"}, std::pair{hud.p1Games, "p1 games"},
                         std::pair{hud.gameMenu, "menu"}, std::pair{hud.info, "info"}})
    ExpectUntouched(*r, name);
  // Build never sets an alignment, so this is the value a new Text starts with.
  EXPECT_EQ(hud.p1GamesText->alignment, TextAlignment::MiddleCenter);
}

// The other half of the condition: two people without a phone. No stick is shown, not even the
// one-person stick, and the labels checked here keep their start values.
TEST_F(CameraSetupTest, DesktopTwoPeopleShowsNoStickAndKeepsTheLabels) {
  Build(/*twoPlayerCam=*/true, /*isMobile=*/false);
  EXPECT_FALSE(hud.sp->activeSelf());
  EXPECT_FALSE(hud.mp1->activeSelf());
  EXPECT_FALSE(hud.mp2->activeSelf());
  for (auto [r, name] : {std::pair{hud.p1Score, "p1 score"}, std::pair{hud.p2Games, "p2 games"},
                         std::pair{hud.gameMenu, "menu"}, std::pair{hud.info, "info"}})
    ExpectUntouched(*r, name);
}

}  // namespace
