/*
 * Computes a window size of a given shape within a share of the display, replacing unusable inputs
 * with defaults first.
 */
#include "platform/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace rp {
namespace {

constexpr glm::ivec2 kFallbackDisplay{1280, 720};
constexpr int kMinShortSide = 320;  // pixels

}  // namespace

glm::ivec2 FitWindowToDisplay(glm::ivec2 usable, float aspect, float fill) {
  if (usable.x <= 0 || usable.y <= 0) usable = kFallbackDisplay;
  // Written as a negation so that NaN is caught as well.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  fill = std::clamp(std::isfinite(fill) ? fill : 1.0f, 0.1f, 1.0f);
  const float maxW = float(usable.x) * fill, maxH = float(usable.y) * fill;
  float w = maxW, h = maxW / aspect;
  // On 1280x720 with fill 0.9 and aspect 1, height 1152 exceeds 648, giving 648x648.
  if (h > maxH) {
    h = maxH;
    w = maxH * aspect;
  }
  if (std::min(w, h) < float(kMinShortSide)) {
    if (h <= w) {
      h = float(kMinShortSide);
      w = std::round(h * aspect);
    } else {
      w = float(kMinShortSide);
      h = std::round(w / aspect);
    }
  }
  const glm::ivec2 size{int(std::floor(w)), int(std::floor(h))};
  return size;
}

}  // namespace rp
