#pragma once
// Moves a capsule by a displacement, sliding along solid colliders, and reports whether it
// stands on the ground. Disable, set the position, enable again: that is a teleport.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class CapsuleCollider;

class CharacterController : public Component {
 public:
  // Total height including caps and radius (units); the capsule stands on its lowest point.
  float height = 2.0f;
  float radius = 0.5f;
  glm::vec3 center{0.0f, 1.0f, 0.0f};
  // Largest ledge it climbs without jumping (units).
  float stepOffset = 0.3f;
  // Gap kept between the capsule and what it touches (units).
  float skinWidth = 0.02f;

  // Moves by the displacement (units), never into solid colliders. Ignored while disabled.
  void Move(const glm::vec3& displacement);
  // Touching ground after the last Move.
  bool isGrounded() const { return grounded_; }
  // Actual displacement of the last Move divided by the frame time.
  glm::vec3 velocity() const { return velocity_; }

  // The capsule that stands for the controller in the world: solid for the shuttle, seen by
  // triggers, carrying the object's tag. Made when the controller wakes.
  CapsuleCollider* bodyCollider() const { return body_; }

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Keeps the capsule's size and offset in step with the public fields.
  void ApplyShape();

  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
  CapsuleCollider* body_ = nullptr;
};

}  // namespace rp
