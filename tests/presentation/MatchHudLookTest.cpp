// The match HUD painted on the offscreen window (Mesa's software renderer): the energy bars
// in the colour of their energy up to their fill, the side plates of the games-won labels,
// the scoring side's referee flag and the opened in-match menu. The frames are written as
// match_hud.png and match_hud_menu.png to the test's temporary folder, and copied to
// $RP_KEEP_SCREENSHOTS when that is set, for a look by eye.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/InputBindings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/OffscreenWindow.h"
#include "platform/ui/PaintUi.h"
#include "platform/ui/UiTheme.h"
#include "presentation/MatchHudFixture.h"
#include "presentation/ServePrompt.h"
#include "support/TempFolder.h"

using namespace rp;
using rp::test::OffscreenWindow;

namespace {

class MatchHudLook : public rp::testing::MatchHudTest {
 protected:
  MatchHudLook() : window(OffscreenWindow::Shared()) {}
  void SetUp() override {
    MatchHudTest::SetUp();
    if (!window.ok()) GTEST_SKIP() << "no offscreen GL here: " << window.error();
    ASSERT_TRUE(ui->AttachWindow(window.window(), window.context()));
  }

  std::vector<std::uint8_t> Paint(const std::string& file) {
    // A court-green backdrop stands in for the 3D view.
    return test::PaintUiOver(window, *ui, {70 / 255.0f, 140 / 255.0f, 80 / 255.0f, 1.0f}, file);
  }
  // The pixel at a fraction (0..1 from the left, 0.5 = middle) across an element.
  glm::ivec4 Across(const std::vector<std::uint8_t>& px, const UiBehaviour& element, float fraction) {
    const UiNode n = element.node();
    const glm::vec2 p = ui2d::Apply(
        n.pixelFrame, {n.rect.min.x + fraction * (n.rect.max.x - n.rect.min.x), n.rect.center().y});
    return OffscreenWindow::At(px, 1280, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  glm::ivec4 AtPoint(const std::vector<std::uint8_t>& px, glm::vec2 p) {
    return OffscreenWindow::At(px, 1280, static_cast<int>(p.x), static_cast<int>(p.y));
  }

  OffscreenWindow& window;
};

void ExpectNear(glm::ivec4 got, glm::ivec3 want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST_F(MatchHudLook, BarsPlatesFlagAndMenu) {
  StartWithHud(-1);
  EndRally(Side::Red);  // "Red: 1", the red flag up
  PlayerMovementStatics::energyCurr = 40.0f;
  BotMovementStatics::energyCurr = 100.0f;
  engine.RunFrame();
  const auto px = Paint("match_hud.png");

  // Red's bar at 40: orange (1, 0.4, 0) over its left 40 %, the dark track beyond.
  ExpectNear(Across(px, *hud.redEnergyBar, 0.2f), {255, 102, 0}, 4, "red bar, filled part");
  const glm::ivec4 track = Across(px, *hud.redEnergyBar, 0.7f);
  EXPECT_LT(track.g, 80) << "red bar beyond its fill";
  // Blue's bar full: yellow to the far end.
  ExpectNear(Across(px, *hud.blueEnergyBar, 0.5f), {255, 255, 0}, 4, "blue bar");
  ExpectNear(Across(px, *hud.blueEnergyBar, 0.95f), {255, 255, 0}, 4, "blue bar near its end");

  // The games-won plates in the side colours (a spot left of the digit).
  const glm::ivec4 redPlate = Across(px, *hud.playerGameText, 0.15f);
  const glm::ivec4 bluePlate = Across(px, *hud.player2GameText, 0.15f);
  EXPECT_GT(redPlate.r, redPlate.b + 80);
  EXPECT_GT(bluePlate.b, bluePlate.r + 80);

  // Red's flag is up: its cloth is red, and Blue's badge is not drawn (the backdrop shows).
  const Object* cloth = hud.refRightFlag->FindChild("Cloth");
  ASSERT_NE(cloth, nullptr);
  const glm::ivec4 redCloth = Across(px, *cloth->GetComponent<Image>(), 0.5f);
  EXPECT_GT(redCloth.r, 140);
  EXPECT_LT(redCloth.g, 60);
  const glm::vec2 blueBadge = hud.refLeftFlag->GetComponent<RectTransform>()->PixelRect().center();
  ExpectNear(AtPoint(px, blueBadge), {70, 140, 80}, 3, "where Blue's flag would be");

  // The menu opens over the court and darkens it; RESUME has the focus border.
  KeyPress(SDLK_ESCAPE);
  engine.RunFrame();
  const auto open = Paint("match_hud_menu.png");
  const UiBehaviour& panel = *hud.gameMenuPanel->GetComponent<Image>();
  const glm::ivec4 underPanel = Across(open, panel, 0.06f);
  EXPECT_LT(underPanel.g, 50);
  const auto& resume = *engine.scenes().active()->FindAny(MatchHudNames::kResume)->GetComponent<UiBehaviour>();
  const UiNode r = resume.node();
  const glm::ivec4 border =
      AtPoint(open, ui2d::Apply(r.pixelFrame, {r.rect.min.x + 1.5f, r.rect.center().y}));
  EXPECT_GT(border.r, 200);
  EXPECT_GT(border.g, 150);
  EXPECT_LT(border.b, 120);
}

// The match-end save failed: after the result, the message line says the progress was not
// saved, and the whole text sits inside its plate.
TEST_F(MatchHudLook, TheNotSavedMessageFitsItsPlate) {
  test::StoreSandbox sandbox;
  options.matchEnd = MatchEndKind::LocalCareer;  // the game's own save, which the full disk below fails
  StartWithHud(-1);
  FailAtomicWritesAtForTests(AtomicWriteStep::Write);
  for (int i = 0; i < 7; ++i) EndRally(Side::Red);
  FailAtomicWritesAtForTests(AtomicWriteStep::None);
  engine.RunFrames(125);  // past the two seconds of the result
  ASSERT_EQ(hud.winText->text, "Progress NOT saved!");
  const auto px = Paint("match_hud_not_saved.png");

  const UiRect plate = hud.winText->object().GetComponent<RectTransform>()->PixelRect();
  int left = 1280, right = -1;
  for (int x = 0; x < 1280; ++x) {
    const glm::ivec4 p = AtPoint(px, {float(x), plate.center().y});
    if (p.r > 200 && p.g > 200 && p.b > 200) left = std::min(left, x), right = std::max(right, x);
  }
  ASSERT_GE(right, 0) << "no text on the message line";
  EXPECT_GT(left, int(plate.min.x));
  EXPECT_LT(right, int(plate.max.x));
  EXPECT_GT(right - left, 150) << "the whole message, not a letter";
}

// Blue's serve prompt names two keypad keys, the longest prompt the shipped keys make: all of
// its words sit inside its plate.
TEST_F(MatchHudLook, TheLongestServePromptFitsItsPlate) {
  input->SetBindings(InputBindings::BuiltIn());
  StartWithHud(-1);
  PointsStatics::server = 2;
  engine.RunFrame();
  ASSERT_EQ(hud.servePrompt->text->text, "Blue serves: Keypad 3 for a short serve, Keypad 1 for a long serve");
  const auto px = Paint("match_hud_serve_prompt.png");

  const UiRect plate = engine.scenes().active()->FindAny(MatchHudNames::kServePrompt)
                           ->GetComponent<RectTransform>()->PixelRect();
  int left = 1280, right = -1;
  for (int x = 0; x < 1280; ++x)
    for (float dy : {-4.0f, 0.0f, 4.0f}) {
      const glm::ivec4 p = AtPoint(px, {float(x), plate.center().y + dy});
      if (p.r > 200 && p.g > 170 && p.b < 190) left = std::min(left, x), right = std::max(right, x);  // the words' yellow
    }
  ASSERT_GE(right, 0) << "no words on the prompt";
  EXPECT_GT(left, int(plate.min.x)) << "the words start inside the plate";
  EXPECT_LT(right, int(plate.max.x)) << "and end inside it";
  EXPECT_GT(right - left, 400) << "the whole line, not a word";
}

}  // namespace
