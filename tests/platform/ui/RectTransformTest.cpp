/*
 * Checks where UI rectangles land on screen for given anchors, pivots, offsets, turns and canvas
 * scale modes. A table of layouts runs through one parameterized test, which builds a canvas with
 * one child and compares the child's rectangle in pixels and in reference units. Separate tests
 * cover canvas scaling, turning through the transform, a child of a turned parent, and stretch
 * margins. Reference units count up from the bottom and pixels count down from the top, so the
 * vertical ends swap between the two. Tests that set no screen size expect 1280x720, where the
 * scale is 1.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "UiFixture.h"

using namespace rp;
using rp::test::UiFixture;

namespace {

struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  CanvasScaleMode mode;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  float rotation;
  // Measured from the top left corner, so min.y is the upper edge. For a turned element this is
  // the upright box around it.
  UiRect expectedPixels;
};

// In the first case the pivot sits at x 640 - 70 = 570 and y 720 - 55 = 665, so the 120x60 box
// spans x 510..630 and 55..115 from the top. At 1080p the scale 1.5 turns 510 into 765 and 55 into
// 82.5. The wide screen is 2560 / 1.5 = 1706.67 units across, which moves the centre but leaves
// the size alone.
const LayoutCase kCases[] = {
    // Score label at the top centre (the two-person phone layout's numbers).
    {"top centre, reference screen", {1280, 720}, CanvasScaleMode::Fit, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-70, -55},
     {120, 60}, 0, {{510, 55}, {630, 115}}},
    {"top centre, 1080p", {1920, 1080}, CanvasScaleMode::Fit, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-70, -55}, {120, 60}, 0,
     {{765, 82.5f}, {945, 172.5f}}},
    {"top centre, wide screen (height decides)", {2560, 1080}, CanvasScaleMode::Fit, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
     {-70, -55}, {120, 60}, 0, {{1085, 82.5f}, {1265, 172.5f}}},
    {"top centre, 4:3 screen (width decides)", {1024, 768}, CanvasScaleMode::Fit, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
     {-70, -55}, {120, 60}, 0, {{408, 44}, {504, 92}}},
    {"top centre, 4:3 screen matched by height", {1024, 768}, CanvasScaleMode::MatchHeight, {0.5f, 1}, {0.5f, 1},
     {0.5f, 1}, {-70, -55}, {120, 60}, 0, {{373.3333f, 58.6667f}, {501.3333f, 122.6667f}}},
    // Stretched with margins left 10, bottom 20, right 30, top 40.
    {"stretch with margins, 1080p", {1920, 1080}, CanvasScaleMode::Fit, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10},
     {-40, -60}, 0, {{15, 60}, {1875, 1050}}},
    {"stretch with margins, 4:3", {1024, 768}, CanvasScaleMode::Fit, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10},
     {-40, -60}, 0, {{8, 32}, {1000, 752}}},
    {"bottom left corner, wide screen", {2560, 1080}, CanvasScaleMode::Fit, {0, 0}, {0, 0}, {0, 0}, {40, 30}, {200, 100},
     0, {{60, 885}, {360, 1035}}},
    {"horizontal band between anchors, wide screen", {2560, 1080}, CanvasScaleMode::Fit, {0.25f, 0.5f}, {0.75f, 0.5f},
     {0.5f, 0.5f}, {0, 0}, {0, 80}, 0, {{640, 480}, {1920, 600}}},
    // Games-won label turned by 180 degrees about its bottom-centre pivot: it hangs below.
    {"turned half a circle about a bottom pivot", {1280, 720}, CanvasScaleMode::Fit, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
     {-70, 50}, {120, 60}, 180, {{510, 670}, {630, 730}}},
    {"turned a quarter about its centre, 1080p", {1920, 1080}, CanvasScaleMode::Fit, {0.5f, 0.5f}, {0.5f, 0.5f},
     {0.5f, 0.5f}, {0, 0}, {200, 60}, 90, {{915, 390}, {1005, 690}}},
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PixelRectangleMatches) {
  const LayoutCase& c = GetParam();
  Canvas::SetScreenSize(c.screen);
  Object& canvas = MakeCanvas();
  canvas.GetComponent<Canvas>()->scaleMode = c.mode;
  Object& o = scene().CreateObject("e", "Untagged", &canvas);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.sizeDelta;
  rt.SetRotation(c.rotation);

  const UiRect px = rt.PixelRect();
  EXPECT_NEAR(px.min.x, c.expectedPixels.min.x, 0.01f) << c.name;
  EXPECT_NEAR(px.min.y, c.expectedPixels.min.y, 0.01f) << c.name;
  EXPECT_NEAR(px.max.x, c.expectedPixels.max.x, 0.01f) << c.name;
  EXPECT_NEAR(px.max.y, c.expectedPixels.max.y, 0.01f) << c.name;

  // Reference units are pixels over the scale, measured up from the bottom.
  const Canvas& cv = *canvas.GetComponent<Canvas>();
  const float s = cv.scaleFactor();
  const UiRect ref = rt.ReferenceRect();
  EXPECT_NEAR(ref.min.x * s, px.min.x, 0.01f) << c.name;
  // The flip pairs the upper pixel edge with the reference maximum: 720 - 665 = 55 in the first
  // case.
  EXPECT_NEAR(static_cast<float>(c.screen.y) - ref.max.y * s, px.min.y, 0.01f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kCases), rp::test::CaseName());

TEST_F(UiFixture, ScaleModeDecidesCanvasSize) {
  Object& canvasObject = MakeCanvas();
  auto& canvas = *canvasObject.GetComponent<Canvas>();
  Canvas::SetScreenSize({2560, 1080});
  // Fit takes the smaller of 2560 / 1280 = 2 and 1080 / 720 = 1.5, so the whole reference area
  // stays on screen.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
  EXPECT_NEAR(canvas.size().x, 1706.667f, 0.01f);
  EXPECT_FLOAT_EQ(canvas.size().y, 720.0f);
  Canvas::SetScreenSize({1024, 768});
  // Here the width ratio 0.8 is smaller than 768 / 720, and the spare height makes the canvas 768
  // / 0.8 = 960 units tall.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.8f);
  EXPECT_FLOAT_EQ(canvas.size().x, 1280.0f);
  EXPECT_FLOAT_EQ(canvas.size().y, 960.0f);
  canvas.scaleMode = CanvasScaleMode::MatchHeight;
  // No frame runs after the mode changes, so the size has to follow the new mode at once.
  EXPECT_FLOAT_EQ(canvas.size().y, 720.0f);
}

TEST_F(UiFixture, TurningUsesTheTransformAndCornersFollow) {
  Object& canvas = MakeCanvas();
  Object& label = MakeElement(canvas, "games", {0.5f, 0.0f}, {0.5f, 0.0f}, {-70, 50}, {120, 60});
  // The layout code turns labels the way the match does: its rotation times a 180 degree roll.
  label.transform.SetLocalRotation(label.transform.localRotation() * Transform::FromEuler({0, 0, 180}));
  auto& rt = *label.GetComponent<RectTransform>();
  // 180 and -180 are the same turn, and the quaternion may yield either sign.
  EXPECT_NEAR(std::abs(rt.rotation()), 180.0f, 1e-3f);
  // The element's own bottom-left corner is now at the top right of where it shows.
  const auto corners = rt.PixelCorners();
  // The pivot is at (570, 50). The corner 60 units to its left swings to 60 on its right: x 630,
  // and 720 - 50 = 670 from the top.
  EXPECT_NEAR(corners[0].x, 630.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 670.0f, 1e-3f);
}

TEST_F(UiFixture, ChildOfATurnedParentTurnsWithIt) {
  Object& canvas = MakeCanvas();
  Object& panel = MakeElement(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.GetComponent<RectTransform>()->SetRotation(90.0f);
  // Measured from the panel's centre, this spans x 150..200 and y 50..100. A quarter turn
  // counter-clockwise sends (x, y) to (-y, x), so it shows at x 540..590 and y 510..560, which is
  // 160..210 from the top.
  Object& corner = MakeElement(panel, "corner", {1, 1}, {1, 1}, {0, 0}, {50, 50});
  const UiRect px = corner.GetComponent<RectTransform>()->PixelRect();
  EXPECT_NEAR(px.min.x, 540.0f, 1e-3f);
  EXPECT_NEAR(px.max.x, 590.0f, 1e-3f);
  EXPECT_NEAR(px.min.y, 160.0f, 1e-3f);
  EXPECT_NEAR(px.max.y, 210.0f, 1e-3f);
}

TEST_F(UiFixture, StretchMarginsMatchHandWrittenAnchors) {
  Object& canvas = MakeCanvas();
  Object& o = scene().CreateObject("e", "Untagged", &canvas);
  auto& rt = o.AddComponent<RectTransform>();
  // The order is left, bottom, right, top. The far edges come out as 1280 - 30 = 1250 and 720 - 40
  // = 680.
  rt.Stretch({10, 20, 30, 40});
  const UiRect ref = rt.ReferenceRect();
  EXPECT_FLOAT_EQ(ref.min.x, 10.0f);
  EXPECT_FLOAT_EQ(ref.min.y, 20.0f);
  EXPECT_FLOAT_EQ(ref.max.x, 1250.0f);
  EXPECT_FLOAT_EQ(ref.max.y, 680.0f);
}

}  // namespace
