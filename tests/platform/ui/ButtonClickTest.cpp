/*
 * Sends mouse events to buttons on a canvas and counts the callbacks, to pin down which element a
 * press reaches. The table-driven part covers the button's shape under rotation and screen
 * scaling. The remaining tests cover what lies over or under a button, hidden and disabled
 * elements, callbacks that remove their own button, and the look of each state. Positions are
 * given in canvas units with y up and turned into window pixels with y down before they are sent.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

struct ClickCase {
  const char* name;
  float rotation;       // degrees
  glm::ivec2 screen;    // pixels
  // Not turned along with the button: {0, 90} is straight above the centre on screen whatever the
  // rotation.
  glm::vec2 offset;     // from the button's centre, canvas units, in screen axes (y up)
  bool fires;
};

// A 200x60 button at the canvas centre.
const ClickCase kClicks[] = {
    {"centre", 0, {1280, 720}, {0, 0}, true},
    {"near the right edge", 0, {1280, 720}, {95, 25}, true},
    {"just right of the edge", 0, {1280, 720}, {105, 0}, false},
    {"just above", 0, {1280, 720}, {0, 35}, false},
    {"centre, scaled screen", 0, {1920, 1080}, {0, 0}, true},
    {"near the edge, scaled screen", 0, {1920, 1080}, {95, -25}, true},
    {"outside, scaled screen", 0, {1920, 1080}, {0, -33}, false},
    // Turned 45 degrees: its bounding box spans about +-92 units on both axes.
    {"turned: along its long axis", 45, {1280, 720}, {60, 60}, true},
    {"turned: across, inside", 45, {1280, 720}, {-17, 17}, true},
    {"turned: across, outside", 45, {1280, 720}, {-29, 29}, false},
    {"turned: inside the box, outside the button", 45, {1280, 720}, {80, -80}, false},
    {"turned a quarter: above the unturned top", 90, {1280, 720}, {0, 90}, true},
    {"turned a quarter: where the unturned end was", 90, {1280, 720}, {90, 0}, false},
};

class ButtonClick : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

// The button reaches 100 units to either side of its centre and 30 up and down, so {95, 25} fires
// and {105, 0} or {0, 35} does not.
TEST_P(ButtonClick, FiresOnlyInsideItsRectangle) {
  const ClickCase& c = GetParam();
  Canvas::SetScreenSize(c.screen);
  Object& canvas = MakeCanvas();
  int clicks = 0;
  Button& b = MakeButton(canvas, "b", {640, 360}, &clicks);
  // Turned by 45 degrees, {60, 60} lies about 85 units along the long axis, inside 100. Across it,
  // {-17, 17} is about 24 units out and fires, while {-29, 29} is about 41 out, past the limit of
  // 30. {80, -80} is inside the bounding box but about 113 units across, so a hit test on the box
  // alone would fail here.
  b.object().GetComponent<RectTransform>()->SetRotation(c.rotation);
  const float s = canvas.GetComponent<Canvas>()->scaleFactor();
  const glm::vec2 point = glm::vec2(640, 360) + c.offset;
  // Window pixels count down from the top, hence the flip. With a factor of 1.5 on a 1920x1080
  // screen, the centre (640, 360) becomes pixel (960, 540).
  Click({point.x * s, static_cast<float>(c.screen.y) - point.y * s});
  EXPECT_EQ(clicks, c.fires ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClick, ::testing::ValuesIn(kClicks), rp::test::CaseName());

TEST_F(UiFixture, ReleaseOutsideTheButtonDoesNotFire) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "b", {640, 360}, &clicks);
  MouseMove(Px({640, 360}));
  MouseButton(Px({640, 360}), true);
  // 260 units right of the centre, well past the half width of 100, so press and release do not
  // land on the same button.
  MouseMove(Px({900, 360}));
  MouseButton(Px({900, 360}), false);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, ButtonScaledToNothingTakesNoClick) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  Button& b = MakeButton(canvas, "b", {640, 360}, &clicks);
  // A zero x scale leaves the button without any area, and its transform cannot be inverted to
  // bring the pointer into the button's own coordinates.
  b.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 0);
  b.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  Click(Px({715, 360}));  // inside the full size, outside the half size
  EXPECT_EQ(clicks, 0);
  // 10 units left of and 5 below the centre, inside the halved reach of 50 by 15.
  Click(Px({630, 355}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PressOnTheLabelReachesTheButton) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  Button& b = MakeButton(canvas, "b", {640, 360}, &clicks);
  Object& label = scene().CreateObject("label", "Untagged", &b.object());
  label.AddComponent<RectTransform>().Stretch();
  label.AddComponent<Text>().text = "PLAY";
  // Even a label that takes pointers passes the press on to its button.
  label.GetComponent<Text>()->raycast = true;
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, InactiveOrNotInteractableButtonTakesNoClick) {
  Object& canvas = MakeCanvas();
  int below = 0, hidden = 0;
  MakeButton(canvas, "below", {640, 360}, &below);
  // Made after the other button at the same spot, so it lies on top and is the first to be hit.
  Button& top = MakeButton(canvas, "top", {640, 360}, &hidden);

  top.object().SetActive(false);
  Click(Px({640, 360}));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(below, 1) << "the press goes to what is visible under a hidden button";

  top.object().SetActive(true);
  top.SetInteractable(false);
  Click(Px({640, 360}));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(below, 1) << "a disabled button still covers what is under it";
  // The press on a disabled button does not give it the focus either.
  EXPECT_EQ(events().selected(), nullptr);
}

TEST_F(UiFixture, ChildOfAnInactiveParentTakesNoClick) {
  Object& canvas = MakeCanvas();
  Object& menu = MakeElement(canvas, "menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  int clicks = 0;
  MakeButton(menu, "b", {640, 360}, &clicks);  // the menu covers the canvas exactly
  // Only the parent is switched off. The button's own active flag is untouched, so the hit test
  // has to take the parents into account.
  menu.SetActive(false);
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 0);
  menu.SetActive(true);
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PanelInFrontSwallowsThePress) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "b", {640, 360}, &clicks);
  // Added after the button and therefore in front of it. At 600x400 it covers the whole button,
  // and its image stops the press although it has no click handler.
  Object& panel = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
  panel.AddComponent<Image>().color = theme::kPanel;
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 0);
  // The panel is still there, but no longer takes pointers, so the press goes through to the
  // button.
  panel.GetComponent<Image>()->raycast = false;
  Click(Px({640, 360}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, HigherCanvasIsHitFirst) {
  Object& back = MakeCanvas("back");
  Object& front = MakeCanvas("front");
  front.GetComponent<Canvas>()->sortOrder = 5;
  back.GetComponent<Canvas>()->sortOrder = 0;
  int backClicks = 0, frontClicks = 0;
  MakeButton(front, "f", {640, 360}, &frontClicks);
  // The back button is made last, so going by the newest button would pick the wrong one; the
  // canvas sort order has to decide.
  MakeButton(back, "b", {640, 360}, &backClicks);
  Click(Px({640, 360}));
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
}

TEST_F(UiFixture, ButtonThatHidesOrDestroysItselfOnClickIsSafe) {
  Object& canvas = MakeCanvas();
  int clicks = 0;
  Button& hide = MakeButton(canvas, "hide", {300, 360}, &clicks);
  hide.onClick.AddListener([&] { hide.object().SetActive(false); });
  Button& destroy = MakeButton(canvas, "destroy", {900, 360}, &clicks);
  // Runs in the middle of the click being handled. The object goes away only in the next frame,
  // but the focus must already be empty before that.
  destroy.onClick.AddListener([&] { scene().Destroy(destroy.object()); });

  Click(Px({300, 360}));
  EXPECT_EQ(events().selected(), nullptr) << "a hidden button loses the focus at once";
  Click(Px({900, 360}));
  EXPECT_EQ(events().selected(), nullptr);
  engine.RunFrame();  // removes the destroyed button
  // With the button gone, neither a click at its old place nor Enter may reach it: the count stays
  // at one click for each button.
  Click(Px({900, 360}));
  Key(SDLK_RETURN);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, HoverAndPressChangeTheLook) {
  Object& canvas = MakeCanvas();
  Button& b = MakeButton(canvas, "b", {640, 360});
  EXPECT_EQ(b.state(), SelectionState::Normal);
  MouseMove(Px({640, 360}));
  EXPECT_EQ(b.state(), SelectionState::Highlighted);
  MouseButton(Px({640, 360}), true);
  EXPECT_EQ(b.state(), SelectionState::Pressed);
  EXPECT_EQ(b.CurrentColor(), b.colors.pressed);
  MouseButton(Px({640, 360}), false);
  // The pointer has to leave first, so that the look shows the selection and not the hover.
  MouseMove(Px({10, 10}));
  EXPECT_EQ(b.state(), SelectionState::Selected) << "a click selects the button";
  EXPECT_TRUE(b.IsSelected());
  b.SetInteractable(false);
  EXPECT_EQ(b.state(), SelectionState::Disabled);

  // The selected button shows the accent border in the draw list; an unselected one does not.
  b.SetInteractable(true);
  // Builds the draw list anew. No frame ran while the button was disabled, so it still has the
  // focus; a frame in between would have dropped it, and no border would be drawn.
  engine.RunFrame();
  int borders = 0;
  for (const auto& cmd : ui->drawList().commands())
    if (cmd.kind == UiDrawCommand::Kind::Rect && cmd.thickness > 0.0f && cmd.color == theme::kAccent) ++borders;
  EXPECT_EQ(borders, 1);
  // The cast picks the overload: SetSelected also takes an Object pointer, so a bare nullptr would
  // be ambiguous.
  events().SetSelected(static_cast<Selectable*>(nullptr));
  engine.RunFrame();
  borders = 0;
  for (const auto& cmd : ui->drawList().commands())
    if (cmd.kind == UiDrawCommand::Kind::Rect && cmd.thickness > 0.0f && cmd.color == theme::kAccent) ++borders;
  EXPECT_EQ(borders, 0);
}

}  // namespace
