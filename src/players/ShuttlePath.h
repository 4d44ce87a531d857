#pragma once
// Where a drag-free shuttle will be: the autopilot's look-ahead and the balance figures.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace rp {

// Positions after each of `steps` steps of `dt` seconds, integrated as the physics world
// does (velocity first, then position).
std::vector<glm::vec3> PredictPath(const glm::vec3& position, const glm::vec3& velocity, float gravity, float dt,
                                   int steps);
// Where the shuttle comes down to height y (continuous flight), if it does.
std::optional<glm::vec3> LandingPoint(const glm::vec3& position, const glm::vec3& velocity, float gravity,
                                      float y = 0.0f);
// Inside an axis-aligned box given by its centre and full size.
bool InsideBox(const glm::vec3& point, const glm::vec3& centre, const glm::vec3& size);

}  // namespace rp
