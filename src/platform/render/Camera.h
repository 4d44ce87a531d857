#pragma once
// A view into the scene. The renderer draws every active and enabled camera each frame,
// lowest depth first, into its viewport.
//
// The camera looks along its object's forward (+z) with its right (+x) to the right of the
// screen and its up (+y) up.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTags.h"

namespace rp {

// A part of the screen in fractions of the drawable: x, y from the bottom-left corner.
struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
 public:
  Camera() { lookupTag_ = render_tags::kCamera; }
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;      // world units
  float farClip = 120.0f;     // world units
  ViewportRect viewport;
  glm::vec3 clearColour{0.05f, 0.06f, 0.09f};
  // Fill the viewport with clearColour first; off lets a camera draw over the one before it.
  bool clearColourBuffer = true;
  // Lower depth draws first; later cameras draw over earlier ones.
  float depth = 0.0f;

  // The viewport in pixels of a drawable of the given size: x, y, width, height, clamped to it,
  // never smaller than one pixel.
  glm::ivec4 PixelViewport(glm::ivec2 drawable) const;
  // World to GL eye space: the camera's left-handed frame flipped into GL's right-handed one.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Point in the world to pixel coordinates of the drawable (origin bottom-left) and depth in
  // 0..1; z < 0 or > 1 when it is not between the clip planes.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 drawable) const;
};

}  // namespace rp
