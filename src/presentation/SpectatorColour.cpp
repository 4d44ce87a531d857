/*
 * Converts hue, saturation and value to RGB by cutting the hue circle into six sectors, and draws
 * random fully saturated colours through that conversion.
 */
#include "presentation/SpectatorColour.h"

#include <cmath>

#include "platform/core/Random.h"

namespace rp {

glm::vec3 HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  s = glm::clamp(s, 0.0f, 1.0f);
  v = glm::clamp(v, 0.0f, 1.0f);
  const float sector = h * 6.0f;
  // A tiny negative hue can round to exactly 1 after wrapping, giving sector 6; the remainder
  // brings it back to 0.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

glm::vec3 RandomSpectatorColour() {
  const float hue = Random::LooksRange(0.0f, 1.0f);
  const float value = Random::LooksRange(0.5f, 1.0f);
  return HsvToRgb(hue, 1.0f, value);
}

}  // namespace rp
