#include "presentation/ShuttleModelTurn.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace rp {

void ShuttleModelTurn::OnFrame() {
  if (!body) return;
  const glm::vec3 v = body->velocity();
  // Below walking speed the direction is noise (resting, just served): keep the last turn.
  if (glm::dot(v, v) < 0.25f) return;
  // The mesh's skirt opens along +y: point +y against the flight.
  transform().SetRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), -glm::normalize(v)));
}

}  // namespace rp
