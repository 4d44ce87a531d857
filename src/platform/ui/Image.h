#pragma once
// A coloured rectangle (panels, bars, backgrounds). A fill amount below 1 keeps the left
// part only, filling from the left edge: an energy bar at 0.5 shows its left half.
#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"

namespace rp {

class Image : public UiBehaviour {
 public:
  glm::vec4 color{1.0f};
  float rounding = 0.0f;  // corner radius, reference units
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;  // reference units; 0 draws no outline
  bool raycast = true;  // a panel swallows presses meant for what is behind it

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN counts as 0.
  void SetFillAmount(float amount);

  // The part of the element's rectangle that is drawn.
  UiRect FillRect(const UiRect& full) const;

  void Paint(UiDrawList& list, const UiNode& node) override;
  bool raycastTarget() const override { return raycast; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rp
