#pragma once
// A dynamic body moved by the physics world. It moves as the body of the first solid
// Collider on the same object (the first trigger if it has only triggers); without a
// collider it is not simulated. Other colliders of the object follow the object.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

struct PhysicsHandle;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& unitsPerSecond);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // Kinematic bodies follow their transform and push dynamic ones.
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  // Swept collision so a fast small body never passes through thin colliders.
  bool continuousCollision() const { return continuous_; }
  void SetContinuousCollision(bool on);
  // Linear damping per second (0: flies without drag, as the launch code assumes).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  // Rotation stays as set by code; the shuttle and bodies keep upright.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  void OnEnable() override;
  void OnDisable() override;
  // Between OnEnable and OnDisable: the world simulates it.
  bool simulated() const { return simulated_; }

  // The body of the collider that carries this Rigidbody; owned by PhysicsWorld.
  PhysicsHandle* handle = nullptr;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool simulated_ = false;
  bool continuous_ = false;
  bool freezeRotation_ = true;
  float drag_ = 0.0f;
  // Velocity set while the body is not in the world (inactive object); applied on enable.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngular_{0.0f};
};

}  // namespace rp
