// Crowd colours: the HSV conversion and the draw's ranges.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "presentation/SpectatorColour.h"

using namespace rp;

TEST(SpectatorColour, HsvCornersAndWrap) {
  struct Case { float h, s, v; glm::vec3 rgb; };
  // Hue is a fraction of a full turn, so 1 gives red again, as 0 does. In the last row hue 0.25
  // lies halfway between yellow at 1/6 and green at 1/3, so red is half of the 0.5 brightness.
  const Case cases[] = {
      {0.0f, 1, 1, {1, 0, 0}},        {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
      {1.0f / 6, 1, 1, {1, 1, 0}},    {0.5f, 1, 1, {0, 1, 1}},     {5.0f / 6, 1, 1, {1, 0, 1}},
      {0.0f, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {1.0f, 1, 1, {1, 0, 0}},  {0.25f, 1, 0.5f, {0.25f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = HsvToRgb(c.h, c.s, c.v);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.rgb[i], 1e-5f) << "h " << c.h << " channel " << i;
  }
}

TEST(SpectatorColour, FullySaturatedWithBrightnessBetweenHalfAndOne) {
  Random::Seed(7);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 c = RandomSpectatorColour();
    // In HSV the largest channel equals the brightness and the smallest is brightness times (1 -
    // saturation), so these two recover both from the colour.
    const float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
    ASSERT_GE(maxC, 0.5f - 1e-6f);
    ASSERT_LE(maxC, 1.0f + 1e-6f);
    ASSERT_NEAR(minC, 0.0f, 1e-6f) << "saturation 1 has one channel at zero";
    // The extremes are kept to show that the draws reach within 0.02 of both ends, which the range
    // checks alone would not.
    lowest = std::min(lowest, maxC);
    highest = std::max(highest, maxC);
  }
  // The whole brightness range is used.
  EXPECT_LT(lowest, 0.52f);
  EXPECT_GT(highest, 0.98f);
}
