/*
 * Paints three statistics pictures by turning figures into points inside the element's rectangle
 * and adding shapes to the draw list. Each Paint works from its public data and the node's
 * rectangle and keeps nothing between calls. Shapes go in from back to front, so on the court map
 * the floor comes first, then the court, its lines, the net and the dots.
 */
#include "presentation/StatsCharts.h"

#include <algorithm>

#include "platform/ui/UiTheme.h"

namespace rp {
namespace {

// Court lines (world units; the court of data/match.toml).
constexpr float kBackLine = 8.95f;
// Distances from the net or the centre line, used with both signs to draw both halves.
constexpr float kDoublesLongService = 7.93f;
constexpr float kShortService = 2.65f;
constexpr float kSinglesSide = 3.46f;
constexpr float kDoublesSide = 4.07f;

const glm::vec4 kCourtGreen = theme::Rgb(34, 110, 72);
const glm::vec4 kOutFloor = theme::Rgb(24, 44, 52);
const glm::vec4 kLine = theme::Rgb(240, 240, 240, 0.9f);
const glm::vec4 kAxis = theme::Rgb(160, 170, 190, 0.8f);
const glm::vec4 kGrid = theme::Rgb(160, 170, 190, 0.25f);
constexpr float kLabelFont = 18.0f;

void Line(UiDrawList& list, const glm::mat3& frame, glm::vec2 a, glm::vec2 b, glm::vec4 colour, float width) {
  list.AddPolygon(frame, {a, b}, colour, width);
}

}  // namespace

// Maps the shown area linearly onto the rectangle: x = 8.95 gives (8.95 + 11) / 22, about 0.91 of
// the width. Points beyond the shown area are clamped, so a shot far out still appears at the
// edge.
glm::vec2 CourtLandingMap::Place(const UiRect& rect, float x, float z) {
  const float u = std::clamp((x + kHalfLength) / (2.0f * kHalfLength), 0.0f, 1.0f);
  const float v = std::clamp((z + kHalfWidth) / (2.0f * kHalfWidth), 0.0f, 1.0f);
  return {rect.min.x + u * rect.width(), rect.min.y + v * rect.height()};
}

void CourtLandingMap::Paint(UiDrawList& list, const UiNode& node) {
  const UiRect& r = node.rect;
  const glm::mat3& f = node.pixelFrame;
  list.AddRect(f, r, kOutFloor, 8.0f);
  const auto at = [&r](float x, float z) { return Place(r, x, z); };
  // Place grows with x and z, so the negative corner gives the rectangle's min and the positive
  // one its max.
  list.AddRect(f, UiRect{at(-kBackLine, -kDoublesSide), at(kBackLine, kDoublesSide)}, kCourtGreen);
  const float w = 2.0f;
  list.AddRect(f, UiRect{at(-kBackLine, -kDoublesSide), at(kBackLine, kDoublesSide)}, kLine, 0.0f, w);
  for (float z : {-kSinglesSide, kSinglesSide}) Line(list, f, at(-kBackLine, z), at(kBackLine, z), kLine, w);
  for (float x : {-kShortService, kShortService, -kDoublesLongService, kDoublesLongService})
    Line(list, f, at(x, -kDoublesSide), at(x, kDoublesSide), kLine, w);
  // The centre line comes in two pieces, leaving the stretch between the short service lines open.
  Line(list, f, at(-kBackLine, 0.0f), at(-kShortService, 0.0f), kLine, w);
  Line(list, f, at(kShortService, 0.0f), at(kBackLine, 0.0f), kLine, w);
  // The net, a little wider than the court.
  Line(list, f, at(0.0f, -kDoublesSide - 0.3f), at(0.0f, kDoublesSide + 0.3f), theme::Rgb(20, 20, 24), 5.0f);
  // A dot is 1.8% of the height, 7.2 at 400, but at least 3 so that it stays visible on a small
  // map.
  const float radius = std::max(3.0f, r.height() * 0.018f);
  for (const LandingDot& d : dots) {
    const glm::vec4 colour = d.side == 1 ? stats_colours::kRed : stats_colours::kBlue;
    if (d.in)
      list.AddCircle(f, at(d.x, d.z), radius, colour);
    else
      list.AddCircle(f, at(d.x, d.z), radius, colour, 2.0f);
  }
}

void RallyLengthChart::Paint(UiDrawList& list, const UiNode& node) {
  const UiRect& r = node.rect;
  const glm::mat3& f = node.pixelFrame;
  // The margins leave room for the count on the left and the rally lengths below.
  const float left = r.min.x + 34.0f, right = r.max.x - 6.0f, bottom = r.min.y + 24.0f, top = r.max.y - 8.0f;
  Line(list, f, {left, bottom}, {right, bottom}, kAxis, 2.0f);
  Line(list, f, {left, bottom}, {left, top}, kAxis, 2.0f);
  // The empty test comes first because max_element would return end(), which must not be
  // dereferenced.
  const int tallest = histogram.empty() ? 0 : *std::max_element(histogram.begin(), histogram.end());
  // Without rallies the bare axes remain, and the division by tallest below is not reached.
  if (tallest <= 0) return;
  const float slot = (right - left) / float(histogram.size());
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    if (histogram[i] <= 0) continue;
    // Heights are relative to the tallest bar: with 200 units of room and a tallest count of 8, a
    // count of 2 is 50 high.
    const float h = (top - bottom) * float(histogram[i]) / float(tallest);
    // Each side gives up 1 unit or 15% of the slot, whichever is less, so narrow bars keep their
    // width: a slot of 4 leaves a bar of 2.8.
    const float x0 = left + slot * float(i) + std::min(1.0f, slot * 0.15f);
    list.AddRect(f, UiRect{{x0, bottom}, {left + slot * float(i + 1) - std::min(1.0f, slot * 0.15f), bottom + h}},
                 theme::kAccent);
  }
  // The scale: the tallest bar's count, and the shortest and longest rally.
  list.AddText(f, UiRect{{r.min.x, top - 20.0f}, {left - 4.0f, top}}, std::to_string(tallest), kLabelFont,
               theme::kTextDim, TextAlignment::MiddleRight);
  list.AddText(f, UiRect{{left, r.min.y}, {left + 60.0f, bottom - 2.0f}}, "1", kLabelFont, theme::kTextDim,
               TextAlignment::MiddleLeft);
  // Entry n stands for n + 1 shots, so the last entry's length equals the size.
  list.AddText(f, UiRect{{right - 60.0f, r.min.y}, {right, bottom - 2.0f}}, std::to_string(histogram.size()),
               kLabelFont, theme::kTextDim, TextAlignment::MiddleRight);
}

void ScoreCourseChart::Paint(UiDrawList& list, const UiNode& node) {
  const UiRect& r = node.rect;
  const glm::mat3& f = node.pixelFrame;
  // Pointers into games, valid because Paint does not change it. Games without a rally take no
  // space.
  std::vector<const std::vector<std::pair<int, int>>*> shown;
  for (const auto& g : games)
    if (!g.empty()) shown.push_back(&g);
  if (shown.empty()) return;
  // Starts at 1 so the score scale cannot divide by zero; the games share this scale, which makes
  // their heights comparable.
  int most = 1;
  for (const auto* g : shown)
    for (const auto& [red, blue] : *g) most = std::max({most, red, blue});
  const float gap = 10.0f;
  // Three games in 620 units get (620 - 20) / 3 = 200 each, of which 4 on either side stay free.
  const float width = (r.width() - gap * float(shown.size() - 1)) / float(shown.size());
  const float bottom = r.min.y + 24.0f, top = r.max.y - 8.0f;
  for (std::size_t gi = 0; gi < shown.size(); ++gi) {
    const auto& g = *shown[gi];
    const float left = r.min.x + float(gi) * (width + gap) + 4.0f, right = left + width - 8.0f;
    Line(list, f, {left, bottom}, {right, bottom}, kAxis, 2.0f);
    Line(list, f, {left, bottom}, {left, top}, kAxis, 2.0f);
    Line(list, f, {left, top}, {right, top}, kGrid, 1.0f);
    // Rally 0 is the 0-0 start, so a game of 20 rallies has 21 points and rally 20 lands on the
    // right edge.
    const auto point = [&](std::size_t rally, int score) {
      return glm::vec2{left + (right - left) * float(rally) / float(g.size()),
                       bottom + (top - bottom) * float(score) / float(most)};
    };
    for (int side = 0; side < 2; ++side) {
      std::vector<glm::vec2> line{point(0, 0)};
      for (std::size_t i = 0; i < g.size(); ++i) line.push_back(point(i + 1, side == 0 ? g[i].first : g[i].second));
      list.AddPolygon(f, std::move(line), side == 0 ? stats_colours::kRed : stats_colours::kBlue, 3.0f);
    }
    // back() is valid because empty games were left out above. The number counts the games shown,
    // not their index in games.
    list.AddText(f, UiRect{{left, r.min.y}, {right, bottom - 2.0f}},
                 "GAME " + std::to_string(gi + 1) + "  " + std::to_string(g.back().first) + "-" +
                     std::to_string(g.back().second),
                 kLabelFont, theme::kTextDim, TextAlignment::MiddleCenter);
  }
}

}  // namespace rp
