#pragma once
// 2D geometry of the UI. Every element has its own frame: origin at its pivot, x right and
// y up, measured in the canvas's reference units (1280x720 at the reference resolution).
// A frame is a 3x3 affine matrix taking frame points to its canvas (or to screen pixels,
// once the canvas's pixel mapping is applied; pixels have y down).
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace rp {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // Corners counter-clockwise from min: (min.x,min.y), (max.x,min.y), (max.x,max.y), (min.x,max.y).
  std::array<glm::vec2, 4> Corners() const {
    return {glm::vec2{min.x, min.y}, glm::vec2{max.x, min.y}, glm::vec2{max.x, max.y}, glm::vec2{min.x, max.y}};
  }
};

namespace ui2d {

inline glm::mat3 Translate(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Counter-clockwise in a y-up frame.
inline glm::mat3 Rotate(float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c, s, 0.0f);
  m[1] = glm::vec3(-s, c, 0.0f);
  return m;
}

inline glm::mat3 Scale(glm::vec2 s) {
  glm::mat3 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  return m;
}

inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
inline glm::vec2 ApplyDirection(const glm::mat3& m, glm::vec2 d) { return glm::vec2(m * glm::vec3(d, 0.0f)); }

// How many target units one frame unit spans (mean of the two axes' lengths).
inline float UnitLength(const glm::mat3& m) {
  return 0.5f * (glm::length(glm::vec2(m[0])) + glm::length(glm::vec2(m[1])));
}

// Axis-aligned bounds of the rectangle's corners after the mapping.
inline UiRect Bounds(const glm::mat3& m, const UiRect& r) {
  UiRect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
  for (glm::vec2 c : r.Corners()) {
    const glm::vec2 p = Apply(m, c);
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

}  // namespace ui2d
}  // namespace rp
