/*
 * Collects shapes as commands in the order they are added. Each Add method first drops what could
 * not be seen, then fills the fields its kind uses and leaves the rest at their defaults.
 */
#include "platform/ui/UiDrawList.h"

#include <utility>

namespace rp {

void UiDrawList::AddRect(const glm::mat3& frame, const UiRect& rect, glm::vec4 color, float rounding,
                         float thickness) {
  // Only the colour is tested here; a rectangle without area is still recorded.
  if (color.a <= 0.0f) return;
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Rect;
  c.pixelFrame = frame;
  c.rect = rect;
  c.color = color;
  c.rounding = rounding;
  c.thickness = thickness;
  commands_.push_back(std::move(c));
}

UiDrawCommand* UiDrawList::AddText(const glm::mat3& frame, const UiRect& box, std::string text, float fontSize,
                         glm::vec4 color, TextAlignment alignment, FontStyle style) {
  if (text.empty() || color.a <= 0.0f || fontSize <= 0.0f) return nullptr;
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Text;
  c.pixelFrame = frame;
  c.rect = box;
  c.text = std::move(text);
  c.fontSize = fontSize;
  c.color = color;
  c.alignment = alignment;
  c.style = style;
  commands_.push_back(std::move(c));
  // Lets the caller set what has no parameter, such as clip or caret. The pointer goes into the
  // vector, so use it at once: a later Add may move the commands, and Clear destroys them.
  return &commands_.back();
}

void UiDrawList::AddPolygon(const glm::mat3& frame, std::vector<glm::vec2> points, glm::vec4 color,
                            float thickness) {
  // Two points are enough for a line; a filled outline needs three to cover any area, which is
  // left to the caller.
  if (points.size() < 2 || color.a <= 0.0f) return;
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Polygon;
  c.pixelFrame = frame;
  c.points = std::move(points);
  c.color = color;
  c.thickness = thickness;
  commands_.push_back(std::move(c));
}

void UiDrawList::AddCircle(const glm::mat3& frame, glm::vec2 center, float radius, glm::vec4 color,
                           float thickness) {
  if (radius <= 0.0f || color.a <= 0.0f) return;
  UiDrawCommand c;
  c.kind = UiDrawCommand::Kind::Circle;
  c.pixelFrame = frame;
  c.center = center;
  c.radius = radius;
  c.color = color;
  c.thickness = thickness;
  commands_.push_back(std::move(c));
}

std::vector<std::string> UiDrawList::Texts() const {
  std::vector<std::string> out;
  // Strings left out by AddText, such as empty or fully transparent ones, don't show up here.
  for (const auto& c : commands_)
    if (c.kind == UiDrawCommand::Kind::Text) out.push_back(c.text);
  return out;
}

}  // namespace rp
