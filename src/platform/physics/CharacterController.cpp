#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// A step-up must find something to stand on whose normal points up at least this much.
constexpr float kLandingNormalY = 0.3f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Lifts the capsule by up to `rise`, walks the horizontal part and sets it down on ground.
// Returns the displacement made, or nothing (and leaves the capsule where it was) when no
// ground within the rise lies ahead.
std::optional<glm::vec3> StepUp(PhysicsWorld::Impl& physics, PhysicsHandle& self, const glm::vec3& horizontal,
                                float rise, float skin) {
  const float length = glm::length(horizontal);
  glm::vec3 done{0.0f};
  auto undo = [&] {
    physics.Shift(self, -done);
    return std::nullopt;
  };
  const SweepHit up = physics.Sweep(self, {0.0f, rise, 0.0f});
  const float lifted = up.hit ? std::max(0.0f, up.fraction * rise - skin) : rise;
  physics.Shift(self, {0.0f, lifted, 0.0f});
  done.y += lifted;

  const SweepHit ahead = physics.Sweep(self, horizontal);
  const float advanced = ahead.hit ? std::max(0.0f, ahead.fraction * length - skin) : length;
  if (advanced <= skin) return undo();
  const glm::vec3 forward = horizontal * (advanced / length);
  physics.Shift(self, forward);
  done += forward;

  const float probe = lifted + 2.0f * skin;
  const SweepHit down = physics.Sweep(self, {0.0f, -probe, 0.0f});
  if (!down.hit || down.normal.y < kLandingNormalY) return undo();
  const float lowered = std::max(0.0f, down.fraction * probe - skin);
  physics.Shift(self, {0.0f, -lowered, 0.0f});
  done.y -= lowered;
  return done;
}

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
  bool stepped = false;  // one step-up per move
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
    // Blocked low down by something that is not ground: a ledge to climb if it is no
    // higher than the step offset above the feet.
    const glm::vec3 horizontal{remaining.x, 0.0f, remaining.z};
    const bool ledge = hit.normal.y < kGroundNormalY && hit.point.y - physics.Bottom(*self) <= stepOffset;
    if (!stepped && ledge && (grounded_ || grounded) && stepOffset > 0.0f && glm::length(horizontal) > kTinyMove) {
      stepped = true;
      if (const auto climbed = StepUp(physics, *self, horizontal, stepOffset, skinWidth)) {
        moved += *climbed;
        grounded = true;
        remaining = {0.0f, std::min(remaining.y, 0.0f), 0.0f};
        continue;
      }
    }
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
  // The capsule goes back to the pose the transform gives, even when the transform did not
  // change: shifts that add up to nothing need not leave the pose bits where they were.
  self->syncedChange = ~t.changeCount();
  physics.SyncHandle(*self);
  grounded_ = grounded;
  velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
}

}  // namespace rp
