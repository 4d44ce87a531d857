/*
 * Projects a shuttle's flight under gravity alone, either as stepped positions or as a closed-form
 * landing point, and tests points against boxes.
 */
#include "players/ShuttlePath.h"

#include <cmath>

namespace rp {

std::vector<glm::vec3> PredictPath(const glm::vec3& position, const glm::vec3& velocity, float gravity, float dt,
                                   int steps) {
  std::vector<glm::vec3> out;
  // A negative count would turn into a huge size_t, so it reserves nothing.
  out.reserve(static_cast<size_t>(steps > 0 ? steps : 0));
  glm::vec3 p = position, v = velocity;
  for (int i = 0; i < steps; ++i) {
    v.y -= gravity * dt;
    p += v * dt;
    out.push_back(p);
  }
  return out;
}

std::optional<glm::vec3> LandingPoint(const glm::vec3& position, const glm::vec3& velocity, float gravity, float y) {
  if (gravity <= 0.0f) return std::nullopt;
  const float disc = velocity.y * velocity.y + 2.0f * gravity * (position.y - y);
  // The flight peaks below y and never reaches it.
  if (disc < 0.0f) return std::nullopt;
  // The larger root is the way down: dropped at rest from height 2 to 0 under 9.8, t is about 0.64
  // s.
  const float t = (velocity.y + std::sqrt(disc)) / gravity;
  if (t < 0.0f) return std::nullopt;
  return glm::vec3(position.x + velocity.x * t, y, position.z + velocity.z * t);
}

bool InsideBox(const glm::vec3& point, const glm::vec3& centre, const glm::vec3& size) {
  const glm::vec3 d = glm::abs(point - centre);
  return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f && d.z <= size.z * 0.5f;
}

}  // namespace rp
