/*
 * Holds a Rigidbody's settings and passes changes on to its Bullet body while it has one. Mass,
 * kinematic, continuous collision and frozen rotation are fixed when the body is built, so
 * changing them rebuilds the object's bodies; velocity, gravity and drag are applied directly.
 * Without a dynamic body, velocities wait in the pending fields until RebuildObject makes one.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsInternals.h"

namespace rp {
namespace {

// Null for a kinematic Rigidbody as well as for one without a handle, so callers fall back to the
// stored values in both cases.
btRigidBody* DynamicBody(PhysicsHandle* handle) {
  return handle && handle->kind == BodyKind::Dynamic ? handle->body.get() : nullptr;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Rebuild(Object& object) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildObject(object);
}

}  // namespace

Rigidbody::~Rigidbody() = default;

glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* body = DynamicBody(handle)) return ToGlm(body->getLinearVelocity());
  if (handle && handle->body) return ToGlm(handle->body->getLinearVelocity());  // kinematic: how it moved
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& unitsPerSecond) {
  if (!Finite(unitsPerSecond)) {
    Log::Error("Rigidbody velocity must be finite; ignored");
    return;
  }
  // Stored even when a body exists; with no dynamic body, this is the value the next one starts
  // with.
  pendingVelocity_ = unitsPerSecond;
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setLinearVelocity(ToBt(unitsPerSecond));
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = DynamicBody(handle)) return ToGlm(body->getAngularVelocity());
  return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (!Finite(radiansPerSecond)) {
    Log::Error("Rigidbody angular velocity must be finite; ignored");
    return;
  }
  pendingAngular_ = radiansPerSecond;
  if (btRigidBody* body = DynamicBody(handle)) {
    body->setAngularVelocity(ToBt(radiansPerSecond));
    body->activate(true);
  }
}

void Rigidbody::SetMass(float kilograms) {
  if (!std::isfinite(kilograms) || kilograms <= 0.0f) {
    Log::Error("Rigidbody mass must be positive; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = kilograms;
  // Inertia depends on mass, so the body is built anew. Without a handle the stored mass is picked
  // up by a later rebuild.
  if (handle) Rebuild(object());
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (handle)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().ApplyGravity(*handle);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (simulated_) Rebuild(object());
}

void Rigidbody::SetContinuousCollision(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  if (handle) Rebuild(object());
}

void Rigidbody::SetDrag(float perSecond) {
  // A non-finite value becomes 0 and anything above 1 is cut, so 3 gives 1.
  drag_ = std::clamp(std::isfinite(perSecond) ? perSecond : 0.0f, 0.0f, 1.0f);
  if (btRigidBody* body = DynamicBody(handle)) body->setDamping(drag_, 0.0f);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (handle) Rebuild(object());
}

void Rigidbody::OnEnable() {
  // Set before the rebuild, which reads simulated() to decide whether the object gets a dynamic
  // body.
  simulated_ = true;
  Rebuild(object());
}

void Rigidbody::OnDisable() {
  // Keep the motion so an object switched off mid-flight resumes it when it returns.
  if (btRigidBody* body = DynamicBody(handle)) {
    pendingVelocity_ = ToGlm(body->getLinearVelocity());
    pendingAngular_ = ToGlm(body->getAngularVelocity());
  }
  // With this off, the rebuild turns colliders that are still simulated into Fixed bodies.
  simulated_ = false;
  Rebuild(object());
}

}  // namespace rp
