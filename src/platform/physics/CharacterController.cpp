#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"

namespace rp {
namespace {

// Collide-and-slide passes per Move: enough for a corner of two walls and the floor.
constexpr int kSlideIterations = 4;
// Surfaces whose normal points at least this much up count as ground (about 53 degrees).
constexpr float kGroundNormalY = 0.6f;
constexpr float kTinyMove = 1e-7f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void CharacterController::OnWake() {
  body_ = &object().AddComponent<CapsuleCollider>();
  body_->controller_ = this;
  ApplyShape();
  if (!enabled()) body_->SetEnabled(false);
}

void CharacterController::OnEnable() {
  if (body_) body_->SetEnabled(true);
}

void CharacterController::OnDisable() {
  grounded_ = false;
  velocity_ = glm::vec3(0.0f);
  if (body_) body_->SetEnabled(false);
}

void CharacterController::ApplyShape() {
  if (!body_) return;
  const float r = std::max(radius, 1e-3f);
  const float h = std::max(height, 2.0f * r);
  if (body_->radius() != r || body_->height() != h) body_->SetSize(r, h);
  if (body_->center() != center) body_->SetCenter(center);
}

void CharacterController::Move(const glm::vec3& displacement) {
  if (!isActiveAndEnabled() || !Finite(displacement)) return;
  ApplyShape();
  Transform& t = transform();
  const glm::vec3 start = t.position();
  const float dt = Time::deltaTime;

  PhysicsWorld* world = PhysicsWorld::Current();
  PhysicsHandle* self = body_ ? body_->handle : nullptr;
  if (!world || !self) {
    // No physics world: nothing to collide with.
    t.SetPosition(start + displacement);
    grounded_ = false;
    velocity_ = dt > 0.0f ? displacement / dt : glm::vec3(0.0f);
    return;
  }
  PhysicsWorld::Impl& physics = world->impl();
  // Start from where the transform says: after a teleport the body is stale.
  physics.SyncHandle(*self);

  glm::vec3 moved = physics.Depenetrate(*self);
  glm::vec3 remaining = displacement;
  bool grounded = false;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < kTinyMove) break;
    const SweepHit hit = physics.Sweep(*self, remaining);
    if (!hit.hit) {
      physics.Shift(*self, remaining);
      moved += remaining;
      break;
    }
    const glm::vec3 dir = remaining / length;
    const float travel = std::max(0.0f, hit.fraction * length - skinWidth);
    physics.Shift(*self, dir * travel);
    moved += dir * travel;
    if (hit.normal.y >= kGroundNormalY && remaining.y < 0.0f) grounded = true;
    remaining -= dir * travel;
    // Keep only the part along the surface: the wall takes the rest.
    remaining -= hit.normal * glm::dot(remaining, hit.normal);
    if (glm::dot(remaining, displacement) <= 0.0f) break;  // a corner would send it back
  }

  // Resting within the skin of the ground also counts when the move pressed down.
  if (!grounded && displacement.y < 0.0f) {
    const SweepHit below = physics.Sweep(*self, glm::vec3(0.0f, -2.0f * skinWidth, 0.0f));
    grounded = below.hit && below.normal.y >= kGroundNormalY;
  }

  t.SetPosition(start + moved);
  physics.SyncHandle(*self);
  grounded_ = grounded;
  velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
}

}  // namespace rp
