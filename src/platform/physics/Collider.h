#pragma once
// Colliders: solid or trigger volumes carried by an object. A collider on an object
// without a Rigidbody (or with a kinematic one) moves with its object when code moves it.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class CharacterController;
class Rigidbody;
class PhysicsWorld;
struct PhysicsHandle;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  ~Collider() override;

  virtual ColliderShape shape() const = 0;

  // Trigger volumes report enter/exit and never push anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset from the object's origin, in the object's local axes (units).
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // Bounce kept after an impact, 0..1; a pair bounces with the larger of its two values.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Sliding friction coefficient, 0 or more; a pair uses the product of its two values.
  float friction() const { return friction_; }
  void SetFriction(float friction);

  // The object's tag.
  const std::string& tag() const;
  // The Rigidbody on the same object, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // The character controller this capsule is the body of, or nullptr.
  CharacterController* controller() const { return controller_; }
  // Between OnEnable and OnDisable: the world simulates it.
  bool simulated() const { return simulated_; }

  void OnEnable() override;
  void OnDisable() override;

  // Physics-side bookkeeping; owned by PhysicsWorld.
  PhysicsHandle* handle = nullptr;

 protected:
  // Shape parameters changed: the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class CharacterController;
  bool isTrigger_ = false;
  bool simulated_ = false;
  glm::vec3 center_{0.0f};
  float bounciness_ = 0.0f;
  float friction_ = 0.6f;
  CharacterController* controller_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Box; }
  // Full edge lengths (units), before the object's scale.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

 private:
  glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float radius() const { return radius_; }
  // Total height including both caps (units), along the local y axis.
  float height() const { return height_; }
  void SetSize(float radius, float height);

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

// What a collision-enter event reports to each of the two objects: the other one.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  Object* object = nullptr;      // its object
  glm::vec3 point{0.0f};         // a contact point (world)
  glm::vec3 normal{0.0f};        // contact normal pointing toward the receiver
  glm::vec3 relativeVelocity{0.0f};
  const std::string& tag() const;
};

}  // namespace rp
