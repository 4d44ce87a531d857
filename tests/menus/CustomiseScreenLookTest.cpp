// The customise screen painted on the offscreen window (Mesa's software renderer): the panel
// darkens what is behind it, the focused + wears the accent border, the experience bar is
// filled in the accent colour up to the experience share, and RESET PROGRESS is red.
// The frame is written as customise_screen.png to the test's temporary folder, and copied to
// $RP_KEEP_SCREENSHOTS when that is set, for a look by eye.

#include <gtest/gtest.h>

#include "menus/MenuSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/OffscreenWindow.h"
#include "platform/ui/PaintUi.h"
#include "platform/ui/UiTheme.h"
#include "progression/Progression.h"
#include "scenes/CustomiseScreen.h"

using namespace rp;
using N = CustomiseScreenNames;
using rp::test::OffscreenWindow;

namespace {

class CustomiseScreenLook : public test::MenuSceneFixture {
 protected:
  CustomiseScreenLook() : window(OffscreenWindow::Shared()) {}
  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no offscreen GL here: " << window.error();
    ASSERT_TRUE(ui->AttachWindow(window.window(), window.context()));
  }

  std::vector<std::uint8_t> Paint(const std::string& file) {
    // A court-green backdrop stands in for the live background rally.
    return test::PaintUiOver(window, *ui, {90 / 255.0f, 160 / 255.0f, 90 / 255.0f, 1.0f}, file);
  }
  glm::ivec4 At(const std::vector<std::uint8_t>& px, glm::vec2 p) {
    return OffscreenWindow::At(px, 1280, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // A point of an element given in its own frame (reference units, from its rectangle's centre).
  glm::vec2 Inside(const std::string& name, glm::vec2 fromCentre) {
    const UiNode node = Find(name).GetComponent<UiBehaviour>()->node();
    return ui2d::Apply(node.pixelFrame, node.rect.center() + fromCentre);
  }

  OffscreenWindow& window;
};

TEST_F(CustomiseScreenLook, PanelFocusExperienceBarAndResetColour) {
  PlayerMovementStatics::playerLevel = 3;
  PlayerMovementStatics::playerEXP = 0.5f * ExperienceToLeaveLevel(3);
  PlayerMovementStatics::playerPoints = 4;
  PlayerMovementStatics::speedBoost = 6;
  OpenMenu();
  Click("TitleScreen CUSTOMISE");
  engine.RunFrame();
  const auto px = Paint("customise_screen.png");

  // The translucent panel darkens the backdrop without hiding it.
  const glm::ivec4 outside = At(px, {20, 360});
  const glm::ivec4 underPanel = At(px, Inside("CustomisePanel", {0, -150}));
  EXPECT_GT(outside.g, 150);
  EXPECT_LT(underPanel.g, outside.g / 3);

  // The focused + button's left edge wears the accent border.
  const UiNode plus = Find(N::kSpeedPlus).GetComponent<UiBehaviour>()->node();
  const glm::ivec4 border = At(px, ui2d::Apply(plus.pixelFrame, {plus.rect.min.x + 1.5f, plus.rect.center().y}));
  EXPECT_GT(border.r, 200);
  EXPECT_GT(border.g, 150);
  EXPECT_LT(border.b, 120);

  // Half of level 3's experience: the bar's fill is accent at a quarter, dark at three quarters.
  const UiNode bar = Find(std::string(N::kExperienceBar) + " Fill").GetComponent<UiBehaviour>()->node();
  const float w = bar.rect.max.x - bar.rect.min.x;
  const glm::ivec4 filled = At(px, ui2d::Apply(bar.pixelFrame, {bar.rect.min.x + 0.25f * w, bar.rect.center().y}));
  const glm::ivec4 empty = At(px, ui2d::Apply(bar.pixelFrame, {bar.rect.min.x + 0.75f * w, bar.rect.center().y}));
  const glm::ivec4 accent = glm::ivec4(theme::kAccent * 255.0f + 0.5f);
  EXPECT_NEAR(filled.r, accent.r, 8);
  EXPECT_NEAR(filled.g, accent.g, 8);
  EXPECT_NEAR(filled.b, accent.b, 8);
  EXPECT_LT(empty.r, 60);

  // RESET PROGRESS is red, SAVE the usual blue (spots left of their captions).
  const glm::ivec4 reset = At(px, Inside(N::kResetProgress, {-125, 0}));
  const glm::ivec4 save = At(px, Inside(N::kSave, {-125, 0}));
  EXPECT_GT(reset.r, reset.b + 40);
  EXPECT_GT(save.b, save.r + 40);
}

}  // namespace
