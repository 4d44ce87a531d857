/*
 * Turns camera settings into a pixel rectangle, a view matrix and a projection, and chains the
 * three to place a world point on the screen. The pixel rectangle comes first, as its width over
 * height is the aspect the projection needs.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"

namespace rp {

// Rounds edges, not sizes, so neighbouring viewports meet without a gap. Two halves of a
// 1001-pixel width both round the middle edge to 501, giving widths of 501 and 500.
glm::ivec4 Camera::PixelViewport(glm::ivec2 drawable) const {
  auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const float x0 = clamp01(viewport.x), y0 = clamp01(viewport.y);
  const float x1 = clamp01(viewport.x + viewport.width), y1 = clamp01(viewport.y + viewport.height);
  const int px = static_cast<int>(std::lround(x0 * static_cast<float>(drawable.x)));
  const int py = static_cast<int>(std::lround(y0 * static_cast<float>(drawable.y)));
  const int pw = static_cast<int>(std::lround(x1 * static_cast<float>(drawable.x))) - px;
  const int ph = static_cast<int>(std::lround(y1 * static_cast<float>(drawable.y))) - py;
  return {std::min(px, std::max(drawable.x - 1, 0)), std::min(py, std::max(drawable.y - 1, 0)), std::max(pw, 1),
          std::max(ph, 1)};
}

glm::mat4 Camera::ViewMatrix() const {
  // Position and rotation only: a scaled parent must not squash the view.
  const Transform& t = transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The camera looks along +z but GL looks along -z, so z is negated after the move into camera
  // space.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(std::isfinite(fieldOfView) ? fieldOfView : 60.0f, 1.0f, 179.0f);
  const float nearPlane = std::max(nearClip, 0.001f);
  // Keeps the depth range from collapsing when farClip is at or below the near plane.
  const float farPlane = std::max(farClip, nearPlane * 2.0f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 drawable) const {
  const glm::ivec4 vp = PixelViewport(drawable);
  const glm::vec4 clip = ProjectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * ViewMatrix() *
                         glm::vec4(world, 1.0f);
  // At or behind the eye the divide would fail or mirror the point, so a depth of -1 marks it.
  if (clip.w <= 0.0f) return {0.0f, 0.0f, -1.0f};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {static_cast<float>(vp.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(vp.z),
          static_cast<float>(vp.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(vp.w), ndc.z * 0.5f + 0.5f};
}

}  // namespace rp
