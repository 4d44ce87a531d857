/*
 * Checks the window size computed for a given display, first over a table of displays with the
 * phone's aspect, then with aspects and fill values that are not usable numbers. The computation
 * needs no window or GL context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/WindowFit.h"
#include "platform/ui/UiFixture.h"

using namespace rp;

namespace {

struct FitCase {
  const char* name;
  glm::ivec2 display;
  // May exceed the display: for 400x300 the minimum height of 320 wins and the width becomes 320 *
  // 19.5 / 9, cut to 693.
  glm::ivec2 expected;
};

// 90% of the usable area, 19.5 wide for 9 high, whichever side runs out first.
const FitCase kFits[] = {
    {"wide desktop: the width decides", {1280, 720}, {1152, 531}},
    {"full hd", {1920, 1080}, {1728, 797}},
    {"tall display: the width decides", {1080, 1920}, {972, 448}},
    {"very wide display: the height decides", {4000, 1000}, {1950, 900}},
    {"no display reported", {0, 0}, {1152, 531}},
    {"tiny display: never below 320 on the short side", {400, 300}, {693, 320}},
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, PhoneShapeFitsTheDisplay) {
  const FitCase& c = GetParam();
  const glm::ivec2 size = FitWindowToDisplay(c.display, kPhoneAspect);
  EXPECT_EQ(size, c.expected);
  // Cutting to whole pixels shifts the ratio a little: 1152 / 531 is 2.1695 against 2.1667.
  EXPECT_NEAR(float(size.x) / float(size.y), kPhoneAspect, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowFit, ::testing::ValuesIn(kFits), rp::test::CaseName());

TEST(WindowFitValues, NonsenseAspectOrFillStaysUsable) {
  for (float aspect : {0.0f, -2.0f, NAN, INFINITY}) {
    const glm::ivec2 size = FitWindowToDisplay({1280, 720}, aspect);
    // A ratio of 1 stands in: 90% of 1280x720 is 1152x648, and the height limits the square.
    EXPECT_EQ(size, glm::ivec2(648, 648)) << aspect;
  }
  // A NaN fill gives the full width: 1280 * 9 / 19.5 is 590.8, cut to 590.
  EXPECT_EQ(FitWindowToDisplay({1280, 720}, kPhoneAspect, NAN), glm::ivec2(1280, 590));
}

}  // namespace
