#pragma once
// Colours of the crowd: hue, saturation and value to linear RGB.
#include <glm/glm.hpp>

namespace rp {

// h, s, v in 0..1 (h wraps); the result in 0..1 per channel.
glm::vec3 HsvToRgb(float h, float s, float v);

// A spectator's shirt: hue uniform in 0..1, saturation 1, value uniform in 0.5..1, drawn from
// the engine's generator (hue first, then value).
glm::vec3 RandomSpectatorColour();

}  // namespace rp
