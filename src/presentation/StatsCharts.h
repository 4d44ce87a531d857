#pragma once
// The pictures of the STATS screen, painted with the UI's own shapes into their element's
// rectangle (reference units), so they scale with the screen like every label:
//   CourtLandingMap   the court from above (the net upright in the middle, Red's half on the
//                     left) with a dot where each shot came down: filled when it was in, a
//                     ring when it went into the net, out or stayed on its hitter's half
//   RallyLengthChart  one bar per rally length (shots), its height the rallies of that length
//   ScoreCourseChart  each game's score after every rally, a line per side, games side by side
// The figures are plain copies, set by whoever shows the screen.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"

namespace rp {

namespace stats_colours {
inline const glm::vec4 kRed{0.93f, 0.33f, 0.29f, 1.0f};
inline const glm::vec4 kBlue{0.36f, 0.62f, 1.0f, 1.0f};
}  // namespace stats_colours

struct LandingDot {
  int side = 1;      // the hitter: 1 Red, 2 Blue
  float x = 0.0f;    // along the court (world units, the net at 0, back lines at +-8.95)
  float z = 0.0f;    // across (singles side lines at +-3.46)
  bool in = true;    // landed in (else into the net, out, or on its own half)
};

class CourtLandingMap : public UiBehaviour {
 public:
  std::vector<LandingDot> dots;
  // Court coordinates shown (world units): beyond the lines, so shots out can be seen.
  static constexpr float kHalfLength = 11.0f;
  static constexpr float kHalfWidth = 5.2f;

  // Where a court point is drawn in a rectangle (exposed for tests).
  static glm::vec2 Place(const UiRect& rect, float x, float z);
  void Paint(UiDrawList& list, const UiNode& node) override;
};

class RallyLengthChart : public UiBehaviour {
 public:
  std::vector<int> histogram;  // entry n: the rallies of n + 1 shots
  void Paint(UiDrawList& list, const UiNode& node) override;
};

class ScoreCourseChart : public UiBehaviour {
 public:
  std::vector<std::vector<std::pair<int, int>>> games;  // (Red, Blue) after each rally
  void Paint(UiDrawList& list, const UiNode& node) override;
};

}  // namespace rp
