// A menu as the game builds one, painted on the offscreen window: the focused button wears
// the accent border, the hovered one is lighter, the panel darkens what is behind it. The
// frame is also written to the test's temporary folder as menu_look.png for a look by eye.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/UiBuild.h"
#include "OffscreenWindow.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::OffscreenWindow;
using rp::test::UiFixture;

namespace {

class MenuLook : public UiFixture {
 protected:
  MenuLook() : window(OffscreenWindow::Shared()) {}
  void SetUp() override {
    if (!window.ok()) GTEST_SKIP() << "no offscreen GL here: " << window.error();
    ASSERT_TRUE(ui->AttachWindow(window.window(), window.context()));
  }

  OffscreenWindow& window;
};

TEST_F(MenuLook, FocusHoverAndPanelAreVisible) {
  Scene& sc = scene();
  Object& canvas = ui::CreateCanvas(sc, "Canvas");
  // A bright backdrop stands in for the 3D court behind the menu.
  ui::CreatePanel(sc, canvas, "backdrop", UiPlace::Fill(), theme::Rgb(90, 160, 90), 0.0f).outlineWidth = 0;

  Image& panelImage = ui::CreatePanel(sc, canvas, "panel", UiPlace::At({0.5f, 0.5f}, {-180, 0}, {520, 620}));
  Object& panel = panelImage.object();
  ui::CreateText(sc, panel, "title", UiPlace::At({0.5f, 1.0f}, {0, -30}, {480, 70}), "RALLYPOINT",
                 theme::kTitleFontSize, FontStyle::Bold);
  Button& singles = ui::CreateButton(sc, panel, "SINGLES", UiPlace::At({0.5f, 1.0f}, {0, -130}, {420, 72}), "SINGLES");
  Button& doubles = ui::CreateButton(sc, panel, "DOUBLES", UiPlace::At({0.5f, 1.0f}, {0, -220}, {420, 72}), "DOUBLES");
  ui::CreateButton(sc, panel, "TRAINING", UiPlace::At({0.5f, 1.0f}, {0, -310}, {420, 72}), "TRAINING");
  Button& quit = ui::CreateButton(sc, panel, "QUIT", UiPlace::At({0.5f, 1.0f}, {0, -400}, {420, 72}), "QUIT");
  quit.SetInteractable(false);

  Object& side = ui::CreatePanel(sc, canvas, "side", UiPlace::At({0.5f, 0.5f}, {330, 120}, {400, 300})).object();
  Dropdown& dropdown = ui::CreateDropdown(sc, side, "points", UiPlace::At({0.5f, 1.0f}, {0, -30}, {340, 60}),
                                          {"7 POINTS", "11 POINTS", "21 POINTS"});
  ui::CreateInputField(sc, side, "name", UiPlace::At({0.5f, 1.0f}, {0, -120}, {340, 60}), "YOUR NAME", 16)
      .SetText("Player %s {b}");
  ui::CreateToggle(sc, side, "music", UiPlace::At({0.5f, 1.0f}, {0, -210}, {340, 60}), "MUSIC", true);

  ui::CreateTouchJoystick(sc, canvas, "stick", UiPlace::At({1, 0}, {-200, 170}, {220, 220}, {0.5f, 0.5f}), 0);
  ui::CreateTouchButton(sc, canvas, "jump", UiPlace::At({1, 0}, {-420, 110}, {110, 110}, {0.5f, 0.5f}), 0, "Jump",
                        "JUMP");

  events().SetSelected(&singles);
  const glm::vec2 hoverPoint = ui2d::Apply(doubles.node().pixelFrame, doubles.node().rect.center());
  MouseMove(hoverPoint);
  engine.RunFrame();

  window.Clear({0, 0, 0, 1});
  ui->PaintOverlay(window.size());
  const auto px = window.ReadPixels();
  const std::string shot = (std::filesystem::path(::testing::TempDir()) / "menu_look.png").string();
  stbi_write_png(shot.c_str(), 1280, 720, 4, px.data(), 1280 * 4);

  auto at = [&](glm::vec2 p) { return OffscreenWindow::At(px, 1280, static_cast<int>(p.x), static_cast<int>(p.y)); };
  const UiNode s = singles.node();
  // Just inside the selected button's left edge, halfway up: the accent border.
  const glm::ivec4 border = at(ui2d::Apply(s.pixelFrame, {s.rect.min.x + 1.5f, s.rect.center().y}));
  EXPECT_GT(border.r, 200);
  EXPECT_GT(border.g, 150);
  EXPECT_LT(border.b, 120);
  // Hovered versus normal fill, at a spot with no lettering (near the left end).
  const UiNode d = doubles.node();
  const UiNode t = scene().FindAny("TRAINING")->GetComponent<Button>()->node();
  const glm::ivec4 hovered = at(ui2d::Apply(d.pixelFrame, {d.rect.min.x + 20.0f, d.rect.center().y}));
  const glm::ivec4 normal = at(ui2d::Apply(t.pixelFrame, {t.rect.min.x + 20.0f, t.rect.center().y}));
  EXPECT_GT(hovered.b, normal.b + 20);
  // The translucent panel darkens the green backdrop without hiding it.
  const glm::ivec4 outside = at({40, 40});
  const glm::ivec4 underPanel = at(ui2d::Apply(panel.GetComponent<Image>()->node().pixelFrame, {0, -290}));
  EXPECT_GT(outside.g, 150);
  EXPECT_LT(underPanel.g, outside.g / 2);
  EXPECT_GT(underPanel.g, 20);
  std::printf("menu frame written to %s\n", shot.c_str());

  // The open list covers the field below the drop-down.
  dropdown.Open();
  Key(SDLK_DOWN);
  engine.RunFrame();
  window.Clear({0, 0, 0, 1});
  ui->PaintOverlay(window.size());
  const auto open = window.ReadPixels();
  stbi_write_png((std::filesystem::path(::testing::TempDir()) / "menu_look_open.png").c_str(), 1280, 720, 4,
                 open.data(), 1280 * 4);
  const UiNode dn = dropdown.node();
  const glm::vec2 item1 = ui2d::Apply(dn.pixelFrame, {dropdown.ItemRect(1).max.x - 12.0f, dropdown.ItemRect(1).center().y});
  const glm::ivec4 highlight = OffscreenWindow::At(open, 1280, static_cast<int>(item1.x), static_cast<int>(item1.y));
  const glm::ivec4 expected = glm::ivec4(theme::kListHighlight * 255.0f + 0.5f);
  EXPECT_NEAR(highlight.r, expected.r, 6);
  EXPECT_NEAR(highlight.g, expected.g, 6);
  EXPECT_NEAR(highlight.b, expected.b, 6);
}

}  // namespace
