#pragma once
// Turns the UI's draw list into ImGui draw-list geometry: rounded rectangles, circles and
// polygons as anti-aliased paths, and text laid out in the element's own frame and then
// turned with it, so rotated labels read correctly. Uses no ImGui widgets and no GL; the
// caller owns the ImGui frame and renders it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiDrawList.h"

struct ImDrawList;
struct ImVec2;

namespace rp {

class UiFonts;

class ImGuiPainter {
 public:
  // pixelScale maps drawable pixels to the draw list's units (1 / framebuffer scale).
  explicit ImGuiPainter(const UiFonts& fonts, glm::vec2 pixelScale = glm::vec2(1.0f));

  void Paint(const UiDrawList& list, ImDrawList& out) const;

 private:
  void PaintRect(const UiDrawCommand& c, ImDrawList& out) const;
  void PaintText(const UiDrawCommand& c, ImDrawList& out) const;
  void PaintPolygon(const UiDrawCommand& c, ImDrawList& out) const;
  void PaintCircle(const UiDrawCommand& c, ImDrawList& out) const;
  void Fill(std::vector<ImVec2>& points, unsigned color, ImDrawList& out) const;
  void Stroke(const std::vector<ImVec2>& points, unsigned color, float thickness, bool closed, ImDrawList& out) const;
  ImVec2 Map(const glm::mat3& frame, glm::vec2 local) const;

  const UiFonts& fonts_;
  glm::vec2 pixelScale_;
};

}  // namespace rp
