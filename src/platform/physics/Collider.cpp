/*
 * Stores a collider's settings and passes each change to the physics world by the cheapest route
 * that suits it. Trigger and shape changes rebuild the bodies of the whole object, a new centre
 * only marks the pose as stale, and bounciness and friction are written straight to the live body.
 * Without a handle, the setters only store the value. Enabling and disabling go through the
 * current world, which may be null.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {

// Shapes thinner than this are made this thick (units) so Bullet keeps a valid shape.
constexpr float kMinExtent = 1e-4f;

float Sanitised(float value, const char* what) {
  // NaN compares false with everything, so the size test alone would let it through.
  if (!std::isfinite(value) || value < kMinExtent) {
    Log::Error(std::string("collider ") + what + " must be positive; using " + std::to_string(kMinExtent));
    return kMinExtent;
  }
  return value;
}

}  // namespace

Collider::~Collider() {
  if (handle)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (center_ == center) return;
  center_ = center;
  // Only the pose changes: the next sync moves the body.
  if (handle) handle->syncedChange = ~std::uint64_t{0};
}

void Collider::SetBounciness(float bounciness) {
  // Non-finite input is replaced before the clamp, so infinity gives 0, not 1, while 1.5 gives 1.
  bounciness_ = std::clamp(std::isfinite(bounciness) ? bounciness : 0.0f, 0.0f, 1.0f);
  if (handle && handle->body) handle->body->setRestitution(bounciness_);
}

void Collider::SetFriction(float friction) {
  friction_ = std::max(std::isfinite(friction) ? friction : 0.0f, 0.0f);
  if (handle && handle->body) handle->body->setFriction(friction_);
}

const std::string& Collider::tag() const { return object().tag; }

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
  simulated_ = true;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildObject(object());
}

void Collider::OnDisable() {
  simulated_ = false;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return;
  world->impl().Remove(*this);
  // Another collider of the object may now carry the Rigidbody.
  world->impl().RebuildObject(object());
}

void Collider::ShapeChanged() {
  if (!handle) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->impl().RebuildObject(object());
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = {Sanitised(size.x, "size"), Sanitised(size.y, "size"), Sanitised(size.z, "size")};
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = Sanitised(radius, "radius");
  ShapeChanged();
}

void CapsuleCollider::SetSize(float radius, float height) {
  radius_ = Sanitised(radius, "radius");
  // The caps alone take up two radii, so radius 0.5 with height 0.6 becomes height 1. The radius
  // must be sanitised first.
  height_ = std::max(Sanitised(height, "height"), 2.0f * radius_);
  ShapeChanged();
}

const std::string& Collision::tag() const {
  // Static because the caller receives a reference that must outlive this call.
  static const std::string kNone;
  return object ? object->tag : kNone;
}

}  // namespace rp
