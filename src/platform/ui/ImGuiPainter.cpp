/*
 * Turns UI draw commands into ImGui geometry. A shape's outline is built in the element's own
 * frame, where y points up, and Map carries each point into the y-down space of the draw list.
 * Shapes with a positive thickness then go to Stroke and the others to Fill. Text takes another
 * route: ImGui lays the glyphs out upright, and the vertices it wrote are moved into the element's
 * frame afterwards. Commands are painted in list order, so later ones cover earlier ones.
 */
#include "platform/ui/ImGuiPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/ui/UiFonts.h"
#include "platform/ui/UiTheme.h"

namespace rp {
namespace {

constexpr float kPi = 3.14159265358979f;

ImU32 ToColor(glm::vec4 c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

// Segments for an arc of that radius in pixels: smooth without wasting vertices.
int ArcSegments(float radiusPixels, float turn) {
  // The full circle gets 12 to 64 segments and the arc its share, rounded up: a 21-pixel radius
  // gives 18, so a quarter turn takes ceil(4.5) = 5.
  const int full = std::clamp(static_cast<int>(radiusPixels * 0.9f), 12, 64);
  return std::max(2, static_cast<int>(std::ceil(full * turn)));
}

// A rounded rectangle's outline in its frame, counter-clockwise.
std::vector<glm::vec2> RoundedRectPath(const UiRect& r, float radius, float pixelsPerUnit) {
  // A larger radius would make neighbouring corners overlap. The upper bound must not be negative,
  // which PaintRect ensures by skipping empty rectangles.
  radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width(), r.height()));
  if (radius * pixelsPerUnit < 0.5f) {
    const auto c = r.Corners();
    return {c.begin(), c.end()};
  }
  std::vector<glm::vec2> out;
  const int seg = ArcSegments(radius * pixelsPerUnit, 0.25f);
  const glm::vec2 centers[4] = {{r.min.x + radius, r.min.y + radius}, {r.max.x - radius, r.min.y + radius},
                                {r.max.x - radius, r.max.y - radius}, {r.min.x + radius, r.max.y - radius}};
  const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
  // Each quarter arc includes both its ends; the straight sides are the joins between one arc's
  // last point and the next one's first. Centers and starts must stay in the same corner order.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= seg; ++i) {
      const float a = starts[corner] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(seg);
      out.push_back(centers[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  return out;
}

std::vector<glm::vec2> CirclePath(glm::vec2 c, float radius, float pixelsPerUnit) {
  const int seg = ArcSegments(radius * pixelsPerUnit, 1.0f);
  std::vector<glm::vec2> out;
  // Stops one step short of the full turn, because Fill and a closed Stroke join the last point to
  // the first.
  for (int i = 0; i < seg; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(seg);
    out.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// Shoelace formula: (0,0), (10,0), (10,10), (0,10) gives +100, which is clockwise where y points
// down.
float SignedArea(const std::vector<ImVec2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) {
    const ImVec2& u = p[i];
    const ImVec2& v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return 0.5f * a;
}

}  // namespace

ImGuiPainter::ImGuiPainter(const UiFonts& fonts, glm::vec2 pixelScale) : fonts_(fonts), pixelScale_(pixelScale) {}

ImVec2 ImGuiPainter::Map(const glm::mat3& frame, glm::vec2 local) const {
  const glm::vec2 p = ui2d::Apply(frame, local) * pixelScale_;
  return ImVec2(p.x, p.y);
}

// May reverse the caller's points in place. The direction is measured, not assumed, because a
// mirroring frame flips it. The outline must be convex for ImGui's fill.
void ImGuiPainter::Fill(std::vector<ImVec2>& points, unsigned color, ImDrawList& out) const {
  if (points.size() < 3) return;
  // ImGui's anti-aliased fill wants clockwise order on screen (y down: positive area).
  if (SignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
  out.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

void ImGuiPainter::Stroke(const std::vector<ImVec2>& points, unsigned color, float thickness, bool closed,
                          ImDrawList& out) const {
  if (points.size() < 2) return;
  out.AddPolyline(points.data(), static_cast<int>(points.size()), color, closed ? ImDrawFlags_Closed : 0, thickness);
}

void ImGuiPainter::Paint(const UiDrawList& list, ImDrawList& out) const {
  for (const UiDrawCommand& c : list.commands()) {
    switch (c.kind) {
      case UiDrawCommand::Kind::Rect: PaintRect(c, out); break;
      case UiDrawCommand::Kind::Text: PaintText(c, out); break;
      case UiDrawCommand::Kind::Polygon: PaintPolygon(c, out); break;
      case UiDrawCommand::Kind::Circle: PaintCircle(c, out); break;
    }
  }
}

void ImGuiPainter::PaintRect(const UiDrawCommand& c, ImDrawList& out) const {
  if (c.rect.width() <= 0.0f || c.rect.height() <= 0.0f) return;
  const float ppu = c.pixelsPerUnit();
  // Thickness is a single number, so it uses the mean of both axis scales: 2 units at 1.5 pixels
  // per unit and scale 0.5 become 1.5.
  const float scale = 0.5f * (pixelScale_.x + pixelScale_.y);
  UiRect r = c.rect;
  float radius = c.rounding;
  if (c.thickness > 0.0f) {
    // The outline runs along the middle of its width, just inside the edge.
    const float half = 0.5f * std::min(c.thickness, 0.5f * std::min(r.width(), r.height()));
    r.min += glm::vec2(half);
    r.max -= glm::vec2(half);
    // Shrinking the radius by the same inset keeps the line parallel to the edge: rounding 8 with
    // thickness 2 gives 7.
    radius = std::max(0.0f, radius - half);
  }
  std::vector<ImVec2> points;
  for (glm::vec2 p : RoundedRectPath(r, radius, ppu)) points.push_back(Map(c.pixelFrame, p));
  if (c.thickness > 0.0f)
    Stroke(points, ToColor(c.color), c.thickness * ppu * scale, true, out);
  else
    Fill(points, ToColor(c.color), out);
}

void ImGuiPainter::PaintPolygon(const UiDrawCommand& c, ImDrawList& out) const {
  std::vector<ImVec2> points;
  for (glm::vec2 p : c.points) points.push_back(Map(c.pixelFrame, p));
  const float scale = 0.5f * (pixelScale_.x + pixelScale_.y);
  // An outlined polygon stays an open line, unlike the closed outlines of rectangles and circles.
  if (c.thickness > 0.0f)
    Stroke(points, ToColor(c.color), c.thickness * c.pixelsPerUnit() * scale, false, out);
  else
    Fill(points, ToColor(c.color), out);
}

void ImGuiPainter::PaintCircle(const UiDrawCommand& c, ImDrawList& out) const {
  const float ppu = c.pixelsPerUnit();
  const float scale = 0.5f * (pixelScale_.x + pixelScale_.y);
  // Radius 10 with thickness 4 puts the middle of the line at 8, so it covers 6 to 10.
  const float radius = c.thickness > 0.0f ? std::max(0.0f, c.radius - 0.5f * c.thickness) : c.radius;
  std::vector<ImVec2> points;
  for (glm::vec2 p : CirclePath(c.center, radius, ppu)) points.push_back(Map(c.pixelFrame, p));
  if (c.thickness > 0.0f)
    Stroke(points, ToColor(c.color), c.thickness * ppu * scale, true, out);
  else
    Fill(points, ToColor(c.color), out);
}

void ImGuiPainter::PaintText(const UiDrawCommand& c, ImDrawList& out) const {
  // Lay the string out upright in a box of the element's size in pixels (y down, origin at
  // the box's top left), then carry every glyph vertex into the element's frame.
  const float ppu = c.pixelsPerUnit();
  // toFrame divides by this value, so zero must not get past here.
  if (ppu <= 0.0f) return;
  float sizePx = c.fontSize * ppu;
  ImFont* font = fonts_.Pick(c.style, sizePx);
  if (!font) return;
  const char* begin = c.text.data();
  const char* end = begin + c.text.size();
  ImVec2 measured = font->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, begin, end);
  const float boxW = c.rect.width() * ppu;
  // A 400-pixel line in a 200-pixel box at size 40 drops to 40 * 0.98 * 0.5 = 19.6. Font and
  // measurements are then taken again, since the alignment below depends on them.
  if (c.shrinkToFit && measured.x > boxW && measured.x > 0.0f) {
    // Width grows with the size; a hair under keeps rounding from pushing it past the box.
    sizePx *= 0.98f * boxW / measured.x;
    font = fonts_.Pick(c.style, sizePx);
    if (!font) return;
    measured = font->CalcTextSizeA(sizePx, FLT_MAX, 0.0f, begin, end);
  }
  const float boxH = c.rect.height() * ppu;

  // The enum's value is read as row * 3 + column, with row 0 at the top, so its order matters
  // here: 5 means middle row, right column.
  const int a = static_cast<int>(c.alignment);
  const int column = a % 3, row = a / 3;
  float x = column == 0 ? 0.0f : column == 1 ? 0.5f * (boxW - measured.x) : boxW - measured.x;
  const float y = row == 0 ? 0.0f : row == 1 ? 0.5f * (boxH - measured.y) : boxH - measured.y;
  if (c.clip && measured.x > boxW) x = boxW - measured.x;  // keep the end (where typing goes) in view

  // Layout pixels run down from the box's top, while the element's y runs up, hence the
  // subtraction from max.y.
  const auto toFrame = [&](float u, float v) {
    return glm::vec2(c.rect.min.x + u / ppu, c.rect.max.y - v / ppu);
  };

  // Must be pushed before any glyph is added, so that the glyphs fall under it. The clip is
  // upright on screen: a turned element is cut at its bounding box, not at its own edges.
  if (c.clip) {
    const UiRect bounds = ui2d::Bounds(c.pixelFrame, c.rect);
    out.PushClipRect(ImVec2(bounds.min.x * pixelScale_.x, bounds.min.y * pixelScale_.y),
                     ImVec2(bounds.max.x * pixelScale_.x, bounds.max.y * pixelScale_.y), true);
  }
  // Marks where this string's vertices begin, so the loop below moves them alone and leaves
  // earlier geometry in place.
  const int first = out.VtxBuffer.Size;
  // A clip rectangle that culls nothing: the layout box is not where the glyphs end up.
  const ImVec4 noCulling(-1e7f, -1e7f, 1e7f, 1e7f);
  font->RenderText(&out, sizePx, ImVec2(x, y), ToColor(c.color), noCulling, begin, end, 0.0f, false);
  for (int i = first; i < out.VtxBuffer.Size; ++i) {
    ImDrawVert& v = out.VtxBuffer[i];
    v.pos = Map(c.pixelFrame, toFrame(v.pos.x, v.pos.y));
  }
  if (c.caret) {
    const float cx = x + measured.x + 0.08f * sizePx;
    const float w = std::max(2.0f, 0.08f * sizePx);
    std::vector<ImVec2> caret = {Map(c.pixelFrame, toFrame(cx, y)), Map(c.pixelFrame, toFrame(cx + w, y)),
                                 Map(c.pixelFrame, toFrame(cx + w, y + measured.y)),
                                 Map(c.pixelFrame, toFrame(cx, y + measured.y))};
    Fill(caret, ToColor(theme::kAccent), out);
  }
  if (c.clip) out.PopClipRect();
}

}  // namespace rp
