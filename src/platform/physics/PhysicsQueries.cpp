// Shape sweeps and overlap corrections for the character controller.
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"

namespace rp {
namespace {

constexpr int kDepenetrationPasses = 4;

const PhysicsHandle* HandleOf(const void* body) {
  return body ? static_cast<const PhysicsHandle*>(static_cast<const btCollisionObject*>(body)->getUserPointer()) : nullptr;
}

bool SameHierarchy(const Object& a, const Object& b) {
  for (const Object* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const Object* o = &b; o; o = o->parent())
    if (o == &a) return true;
  return false;
}

// What blocks a controller: solid colliders that are not flying bodies and not its own parts.
bool Blocks(const PhysicsHandle* self, const PhysicsHandle* other) {
  return other && other != self && !other->trigger && other->kind == BodyKind::Fixed &&
         !SameHierarchy(self->collider->object(), other->collider->object());
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsHandle* mover, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(mover) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, HandleOf(proxy->m_clientObject)); }
  const PhysicsHandle* self;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(const PhysicsHandle* mover) : self(mover) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, HandleOf(proxy->m_clientObject)); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = -point.getDistance();
    if (depth <= deepest) return 0;
    deepest = depth;
    // The normal points from b toward a; push the controller away from the other shape.
    const bool selfIsA = a->getCollisionObject() == self->body.get();
    push = ToGlm(point.m_normalWorldOnB) * (selfIsA ? depth : -depth);
    return 0;
  }
  const PhysicsHandle* self;
  float deepest = 0.0f;
  glm::vec3 push{0.0f};
};

}  // namespace

SweepHit PhysicsWorld::Impl::Sweep(const PhysicsHandle& self, const glm::vec3& displacement) const {
  SweepHit result;
  const auto* shape = static_cast<const btConvexShape*>(self.shape.get());
  const btTransform from = self.body->getWorldTransform();
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBt(displacement));
  SweepCallback callback(&self, from.getOrigin(), to.getOrigin());
  world.convexSweepTest(shape, from, to, callback);
  if (!callback.hasHit()) return result;
  result.hit = true;
  result.fraction = callback.m_closestHitFraction;
  glm::vec3 n = ToGlm(callback.m_hitNormalWorld);
  const float len = glm::length(n);
  n = len > 0.0f ? n / len : -glm::normalize(displacement);
  if (glm::dot(n, displacement) > 0.0f) n = -n;  // always facing the mover
  result.normal = n;
  result.point = ToGlm(callback.m_hitPointWorld);
  return result;
}

glm::vec3 PhysicsWorld::Impl::Depenetrate(PhysicsHandle& self) {
  glm::vec3 total{0.0f};
  for (int i = 0; i < kDepenetrationPasses; ++i) {
    OverlapCallback callback(&self);
    world.contactTest(self.body.get(), callback);
    if (callback.deepest <= 0.0f) break;
    Shift(self, callback.push);
    total += callback.push;
  }
  return total;
}

float PhysicsWorld::Impl::Bottom(const PhysicsHandle& self) const {
  btVector3 lo, hi;
  self.shape->getAabb(self.body->getWorldTransform(), lo, hi);
  return lo.y();
}

void PhysicsWorld::Impl::Shift(PhysicsHandle& self, const glm::vec3& displacement) {
  btTransform pose = self.body->getWorldTransform();
  pose.setOrigin(pose.getOrigin() + ToBt(displacement));
  self.body->setWorldTransform(pose);
  contactsFresh = false;
  // Queries right after this one must see the capsule where it now is.
  world.updateSingleAabb(self.body.get());
}

}  // namespace rp
