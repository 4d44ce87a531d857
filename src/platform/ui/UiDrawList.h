#pragma once
// What the UI wants on screen this frame, as a list of shapes in element frames. Widgets
// fill it without knowing how it will be drawn; the painter turns it into GPU draw calls and
// tests read it directly (for example a fill rectangle or the exact string of a label).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiGeometry.h"

namespace rp {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Regular, Bold };

struct UiDrawCommand {
  enum class Kind { Rect, Text, Polygon, Circle };
  Kind kind = Kind::Rect;
  glm::mat3 pixelFrame{1.0f};  // element frame (reference units, y up) -> pixels (y down)
  glm::vec4 color{1.0f};       // straight (not premultiplied) RGBA, 0..1

  // Rect: the rectangle; Text: the box the string is aligned in.
  UiRect rect;
  float rounding = 0.0f;   // corner radius, element units
  float thickness = 0.0f;  // 0 fills; otherwise outline width in element units

  // Text: drawn exactly as stored, never interpreted (no markup, no format directives).
  std::string text;
  float fontSize = 0.0f;  // element units
  TextAlignment alignment = TextAlignment::MiddleCenter;
  FontStyle style = FontStyle::Regular;
  bool clip = false;   // cut at the box; when too long, keep the end visible (typing)
  bool caret = false;  // a text cursor after the last character
  bool shrinkToFit = false;  // a line wider than its box is drawn smaller, to fit the box's width

  // Polygon: a convex outline (filled) or a polyline (thickness > 0); Circle: center, radius.
  std::vector<glm::vec2> points;
  glm::vec2 center{0.0f};
  float radius = 0.0f;

  float pixelsPerUnit() const { return ui2d::UnitLength(pixelFrame); }
};

class UiDrawList {
 public:
  void AddRect(const glm::mat3& frame, const UiRect& rect, glm::vec4 color, float rounding = 0.0f,
               float thickness = 0.0f);
  // Nullptr when there is nothing to draw (empty string, invisible colour).
  UiDrawCommand* AddText(const glm::mat3& frame, const UiRect& box, std::string text, float fontSize, glm::vec4 color,
               TextAlignment alignment, FontStyle style = FontStyle::Regular);
  void AddPolygon(const glm::mat3& frame, std::vector<glm::vec2> points, glm::vec4 color, float thickness = 0.0f);
  void AddCircle(const glm::mat3& frame, glm::vec2 center, float radius, glm::vec4 color, float thickness = 0.0f);

  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  void Clear() { commands_.clear(); }

  // Tests and tools: the text commands' strings in drawing order.
  std::vector<std::string> Texts() const;

 private:
  std::vector<UiDrawCommand> commands_;
};

}  // namespace rp
