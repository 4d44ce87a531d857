#pragma once
// The scene's directional light: it shines along its object's forward. The first active
// and enabled Light found is the one used.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTags.h"

namespace rp {

class Light : public Component {
 public:
  Light() { lookupTag_ = render_tags::kLight; }
  glm::vec3 colour{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
};

// Renderer settings shared by every scene.
struct RenderSettings {
  // Light that reaches every surface (linear RGB).
  static inline glm::vec3 ambientColour{0.38f, 0.40f, 0.46f};
  // How dark a shadow is: 0 no shadow, 1 black where the light is blocked.
  static inline float shadowStrength = 0.6f;
  // The box the shadow map covers: centre and half size along each axis (world units).
  static inline glm::vec3 shadowCentre{0.0f, 1.0f, 0.0f};
  static inline float shadowRadius = 12.0f;
};

}  // namespace rp
