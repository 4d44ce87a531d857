#pragma once
// A label. The string is drawn exactly as stored: no markup, no format directives, so names
// typed by players show as typed.
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiTheme.h"

namespace rp {

class Text : public UiBehaviour {
 public:
  std::string text;
  float fontSize = theme::kFontSize;  // reference units (pixels at 720p)
  glm::vec4 color = theme::kText;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  FontStyle style = FontStyle::Regular;
  bool raycast = false;  // labels let presses through to what is under them
  // A line longer than the label is drawn smaller so that it stays inside (a plate behind the
  // label then holds all of it); otherwise it runs past both ends.
  bool shrinkToFit = false;
  // A soft drop shadow keeps scores readable over the bright court; alpha 0 draws none.
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{2.0f, -2.0f};  // reference units, in the label's frame

  void Paint(UiDrawList& list, const UiNode& node) override;
  bool raycastTarget() const override { return raycast; }
};

}  // namespace rp
