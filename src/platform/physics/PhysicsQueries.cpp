// Shape sweeps and overlap corrections for the character controller.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btTransformUtil.h>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"

namespace rp {
namespace {

constexpr int kDepenetrationPasses = 4;

// Bullet's continuous cast reports a hit once the shapes come within this distance (units).
constexpr btScalar kCastContactDistance = 0.001f;
// Bullet gives up a cast that has not come that close after this many advances.
constexpr int kCastMaxSteps = 64;
// Extra room in the earliest fraction at which a collider can be hit (units): far more than
// rounding in the bounds or in Bullet's distances, far less than the floors' thickness.
constexpr btScalar kEarliestSlack = 0.01f;
// More colliders in reach than this and the broadphase walk decides.
constexpr std::size_t kMostCandidates = 8;

// How far a point of the shape may stray from its straight path during a sweep between the
// two poses (units). Bullet turns the shape by the angle it reads from the two bases, and
// rounding makes that angle small but not zero even for equal bases that are not the identity.
btScalar TurnReach(const btCollisionShape& shape, const btTransform& from, const btTransform& to) {
  if (from.getBasis() == btMatrix3x3::getIdentity() && to.getBasis() == btMatrix3x3::getIdentity()) return 0;
  btVector3 axis;
  btScalar angle = 0;
  btTransformUtil::calculateDiffAxisAngle(from, to, axis, angle);
  return std::abs(angle) * shape.getAngularMotionDisc();
}

}  // namespace

const Bounds& PlacedBounds(const PhysicsHandle& fixed) {
  const btCollisionObject& body = *fixed.body;
  if (fixed.boundsBody != &body || fixed.boundsAt != fixed.poseChanges) {
    fixed.placedBounds = BoundsOf(body);
    fixed.boundsBody = &body;
    fixed.boundsAt = fixed.poseChanges;
  }
  return fixed.placedBounds;
}

btScalar PlacedTurnReach(const PhysicsHandle& fixed) {
  const btCollisionObject& body = *fixed.body;
  if (fixed.turnBody != &body || fixed.turnAt != fixed.poseChanges) {
    const btTransform& pose = body.getWorldTransform();
    fixed.placedTurnReach = TurnReach(*body.getCollisionShape(), pose, pose);
    fixed.turnBody = &body;
    fixed.turnAt = fixed.poseChanges;
  }
  return fixed.placedTurnReach;
}

btScalar SweptTurnReach(const PhysicsHandle& self, const btTransform& from, const btTransform& to) {
  const btCollisionShape& shape = *self.body->getCollisionShape();
  // Bullet's turn depends on the two bases alone.
  if (!SameBasisBits(from.getBasis(), to.getBasis())) return TurnReach(shape, from, to);
  if (self.sweptTurnBody != self.body.get() || !SameBasisBits(self.sweptTurnBasis, from.getBasis())) {
    self.sweptTurnReach = TurnReach(shape, from, to);
    self.sweptTurnBody = self.body.get();
    self.sweptTurnBasis = from.getBasis();
  }
  return self.sweptTurnReach;
}

namespace {

// Bullet's closest points of the two convex shapes at the two poses, as its continuous cast
// asks for them: a fresh simplex and detector each time, so the answer depends on nothing else.
btPointCollector BulletClosestPoints(const btConvexShape& a, const btConvexShape& b, const btTransform& poseA,
                                     const btTransform& poseB) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&a, &b, a.getShapeType(), b.getShapeType(), a.getMargin(), b.getMargin(), &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector closest;
  gjk.getClosestPoints(input, closest, nullptr);
  return closest;
}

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

// Only colliders the sweep can reach are tried: one whose bounds stay farther from the swept
// bounds than Bullet's contact distance, any turn Bullet adds and rounding can never be hit,
// so leaving it out changes nothing but the time spent.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsHandle* mover, const btTransform& from, const btTransform& to)
      : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()), self(mover) {
    const btCollisionShape& shape = *mover->shape;
    // The sweep only translates: the end bounds are the start bounds moved (to rounding,
    // which the allowance in reach_ covers).
    start = BoundsAt(shape, from);
    swept = start;
    move = to.getOrigin() - from.getOrigin();
    swept.lo.setMin(swept.lo + move);
    swept.hi.setMax(swept.hi + move);
    reach_ = kCastContactDistance + kRoundingAllowance + SweptTurnReach(*mover, from, to);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Reaches(HandleOf(proxy->m_clientObject)); }
  bool Reaches(const PhysicsHandle* other) const {
    if (!other || other == self || other->trigger || other->kind != BodyKind::Fixed) return false;
    const btCollisionObject& body = *other->body;
    // The broadphase walk meets no box this far from the swept one, whatever the body's pose.
    if (Gap(swept, BroadphaseBounds(body)) > reach_) return false;
    return Gap(swept, PlacedBounds(*other)) <= reach_ + PlacedTurnReach(*other) && Blocks(self, other);
  }
  // The smallest fraction of the sweep at which Bullet's cast could hit the collider: a hit
  // means the shapes have come within the contact distance, so their bounds have too, and the
  // shape's bounds at a fraction are the start bounds moved that far. Anything below it
  // (0 when the bounds start that close) is a lower bound on the fraction of any hit.
  btScalar Earliest(const PhysicsHandle& other) const {
    const Bounds& box = PlacedBounds(other);
    const btScalar reach = reach_ + PlacedTurnReach(other) + kEarliestSlack;
    btScalar earliest = 0;
    for (int i = 0; i < 3; ++i) {
      // Along this axis the moved bounds meet the widened box from the fraction on where the
      // leading face reaches the box's near face.
      if (move[i] > 0) earliest = std::max(earliest, (box.lo[i] - reach - start.hi[i]) / move[i]);
      if (move[i] < 0) earliest = std::max(earliest, (box.hi[i] + reach - start.lo[i]) / move[i]);
    }
    return earliest;
  }
  const PhysicsHandle* self;
  Bounds start;  // of the shape at the start pose
  Bounds swept;  // of the shape over the whole sweep
  btVector3 move;

 private:
  btScalar reach_ = 0;
};

// Bullet's walk casts against the colliders in reach that the broadphase offers, each cast on
// its own, and keeps the hit of smallest fraction, the first one offered among equals. So
// when one collider's hit is strictly nearer than any other collider in reach could be hit,
// that hit is what the walk reports, whatever its order, as long as the walk offers that
// collider, which it surely does when its broadphase box meets the swept bounds. Casting
// nearest-first stops at the first collider that cannot be hit before the best hit found.
// Returns false, having reported nothing, when the walk must decide: two hits at the same
// fraction, or a nearest collider the walk might not offer.
bool NearestHit(const PhysicsWorld::Impl& physics, const btConvexShape& shape, const btTransform& from,
                const btTransform& to, std::span<const PhysicsHandle* const> inReach, SweepCallback& sweep) {
  struct Candidate {
    const PhysicsHandle* handle;
    btScalar earliest;
  };
  // Nearest first, equals in the order they came (an insertion sort: stable, and for at most
  // kMostCandidates entries cheaper than std::stable_sort, which takes a buffer from the heap).
  std::array<Candidate, kMostCandidates> order{};
  for (std::size_t i = 0; i < inReach.size(); ++i) {
    const Candidate next{inReach[i], sweep.Earliest(*inReach[i])};
    std::size_t at = i;
    for (; at > 0 && next.earliest < order[at - 1].earliest; --at) order[at] = order[at - 1];
    order[at] = next;
  }
  const auto end = order.begin() + static_cast<std::ptrdiff_t>(inReach.size());

  btCollisionWorld::ClosestConvexResultCallback best(from.getOrigin(), to.getOrigin());
  const PhysicsHandle* nearest = nullptr;
  bool tied = false;
  for (auto it = order.begin(); it != end; ++it) {
    // Every hit is at a fraction below 1, and none of this collider's below its earliest.
    if (it->earliest > best.m_closestHitFraction) break;
    btCollisionWorld::ClosestConvexResultCallback one(from.getOrigin(), to.getOrigin());
    physics.CastAgainst(shape, from, to, *it->handle->body, one);
    if (!one.hasHit()) continue;
    if (one.m_closestHitFraction < best.m_closestHitFraction) {
      best = one;
      nearest = it->handle;
      tied = false;
    } else if (one.m_closestHitFraction == best.m_closestHitFraction) {
      tied = true;
    }
  }
  if (!nearest) return true;  // no collider in reach is hit
  if (tied || Gap(sweep.swept, BroadphaseBounds(*nearest->body)) >= -kRoundingAllowance) return false;
  sweep.m_closestHitFraction = best.m_closestHitFraction;
  sweep.m_hitCollisionObject = best.m_hitCollisionObject;
  sweep.m_hitNormalWorld = best.m_hitNormalWorld;
  sweep.m_hitPointWorld = best.m_hitPointWorld;
  return true;
}

// Only colliders whose bounds meet the controller's can push it: apart, Bullet finds no
// penetration, and that is all this callback looks at.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(const PhysicsHandle* mover) : self(mover), bounds(BoundsOf(*mover->body)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayPush(HandleOf(proxy->m_clientObject)); }
  bool MayPush(const PhysicsHandle* other) const {
    return Blocks(self, other) && Gap(bounds, PlacedBounds(*other)) <= kRoundingAllowance;
  }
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
  Bounds bounds;  // the controller's, as the broadphase query sees them
  float deepest = 0.0f;
  glm::vec3 push{0.0f};
};

// The colliders in creation order that pass the test, counted up to two; `only` is the first.
template <class Test>
int CountUpToTwo(const std::vector<PhysicsHandle*>& handles, Test test, PhysicsHandle*& only) {
  int count = 0;
  for (PhysicsHandle* h : handles)
    if (test(*h)) {
      if (count++ == 0) only = h;
      if (count == 2) break;
    }
  return count;
}

}  // namespace

const std::vector<PhysicsHandle*>& PhysicsWorld::Impl::Blockers() const {
  if (blockersEpoch != bodiesEpoch + 1) {
    blockers.clear();
    for (PhysicsHandle* h : ordered)
      if (!h->trigger && h->kind == BodyKind::Fixed) blockers.push_back(h);
    blockersEpoch = bodiesEpoch + 1;
  }
  return blockers;
}

SweepHit PhysicsWorld::Impl::Sweep(const PhysicsHandle& self, const glm::vec3& displacement) const {
  SweepHit result;
  const auto* shape = static_cast<const btConvexShape*>(self.shape.get());
  const btTransform from = self.body->getWorldTransform();
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBt(displacement));
  SweepCallback callback(&self, from, to);
  // The broadphase walk and Bullet's set-up cost more than the one cast that usually
  // matters; with no collider in reach nothing is hit. Otherwise the colliders in reach are
  // cast against alone (see NearestHit), and the walk decides only when that cannot tell
  // what the walk would report.
  std::array<const PhysicsHandle*, kMostCandidates> candidates{};
  std::size_t inReach = 0;
  for (const PhysicsHandle* h : Blockers()) {
    if (!callback.Reaches(h)) continue;
    if (inReach == candidates.size()) {
      inReach = candidates.size() + 1;
      break;
    }
    candidates[inReach++] = h;
  }
  if (inReach == 0) return result;
  if (inReach > candidates.size() ||
      !NearestHit(*this, *shape, from, to, std::span(candidates.data(), inReach), callback)) {
    world.convexSweepTest(shape, from, to, callback);
  }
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

btVector3 PhysicsWorld::Impl::Turn(const btTransform& from, const btTransform& to) const {
  const btMatrix3x3& basis = from.getBasis();
  if (!SameBasisBits(basis, to.getBasis())) {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, btScalar(1), linear, angular);
    return angular;
  }
  for (const KnownTurn& known : turns)
    if (known.epoch == bodiesEpoch + 1 && SameBasisBits(known.basis, basis)) return known.angular;
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(from, to, btScalar(1), linear, angular);
  turns[nextTurn] = {bodiesEpoch + 1, basis, angular};
  nextTurn = (nextTurn + 1) % turns.size();
  return angular;
}

btScalar PhysicsWorld::Impl::MotionDisc(const btConvexShape& shape) const {
  for (const KnownDisc& known : discs)
    if (known.epoch == bodiesEpoch + 1 && known.shape == &shape) return known.disc;
  const btScalar disc = shape.getAngularMotionDisc();
  discs[nextDisc] = {bodiesEpoch + 1, &shape, disc};
  nextDisc = (nextDisc + 1) % discs.size();
  return disc;
}

// A player standing still casts down from the same pose frame after frame, and the cast's
// advance lands on the same pose again (the growing fall speed and the fraction cancel to the
// last bit), and a blocked move is followed by a slide from the very same pose: so many queries
// repeat one of the last few exactly.
btPointCollector PhysicsWorld::Impl::ClosestPoints(const btConvexShape& a, const btConvexShape& b,
                                                   const btTransform& poseA, const btTransform& poseB) const {
  const std::uint64_t epoch = bodiesEpoch + 1;
  for (const KnownClosest& known : knownClosest)
    if (known.epoch == epoch && known.a == &a && known.b == &b && SamePoseBits(known.poseA, poseA) &&
        SamePoseBits(known.poseB, poseB))
      return known.closest;
  const btPointCollector closest = BulletClosestPoints(a, b, poseA, poseB);
  knownClosest[nextClosest] = KnownClosest{epoch, &a, &b, poseA, poseB, closest};
  nextClosest = (nextClosest + 1) % knownClosest.size();
  return closest;
}

// What btCollisionWorld::objectQuerySingle does for a convex collider, through Bullet's
// continuous convex cast (conservative advancement), step for step and in the same float
// operations, with one difference: closest points Bullet has just found for exactly the same
// shapes and poses are taken from ClosestPoints' memory instead of worked out again.
void PhysicsWorld::Impl::CastAgainst(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                     btCollisionObject& body, btCollisionWorld::ConvexResultCallback& callback) const {
  const btCollisionShape* bodyShape = body.getCollisionShape();
  const btTransform& pose = body.getWorldTransform();
  if (!bodyShape->isConvex()) {
    btCollisionWorld::objectQuerySingle(&shape, from, to, &body, bodyShape, pose, callback, 0);
    return;
  }
  const auto& other = *static_cast<const btConvexShape*>(bodyShape);

  // btTransformUtil::calculateVelocity over one unit of time, its turn remembered per basis.
  const btVector3 linearA = (to.getOrigin() - from.getOrigin()) / btScalar(1);
  const btVector3 angularA = Turn(from, to);
  const btVector3 linearB = (pose.getOrigin() - pose.getOrigin()) / btScalar(1);
  const btVector3 angularB = Turn(pose, pose);
  const btScalar radiusA = MotionDisc(shape);
  const btScalar radiusB = MotionDisc(other);
  const btScalar turning = angularA.length() * radiusA + angularB.length() * radiusB;
  const btVector3 relative = linearB - linearA;
  if (((linearB - linearA).length() + turning) == btScalar(0)) return;

  const btPointCollector start = ClosestPoints(shape, other, from, pose);
  if (!start.m_hasResult) return;

  btScalar lambda = 0, lastLambda = 0;
  btScalar dist = start.m_distance;  // the allowed penetration is 0
  btVector3 n = start.m_normalOnBInWorld;
  btVector3 c = start.m_pointInWorld;
  btScalar approach = relative.dot(n);
  if (approach + turning <= SIMD_EPSILON) return;
  int advances = 0;
  while (dist > kCastContactDistance) {
    approach = relative.dot(n);
    // Moving away from the contact normal reports no impact.
    if (approach + turning <= SIMD_EPSILON) return;
    lambda += dist / (approach + turning);
    if (lambda > btScalar(1) || lambda < btScalar(0)) return;
    if (lambda <= lastLambda) return;
    lastLambda = lambda;
    btTransform atA, atB;
    btTransformUtil::integrateTransform(from, linearA, angularA, lambda, atA);
    btTransformUtil::integrateTransform(pose, linearB, angularB, lambda, atB);
    const btPointCollector closest = ClosestPoints(shape, other, atA, atB);
    if (!closest.m_hasResult) return;
    dist = closest.m_distance;
    c = closest.m_pointInWorld;
    n = closest.m_normalOnBInWorld;
    if (++advances > kCastMaxSteps) return;
  }
  // objectQuerySingle's acceptance of the hit.
  if (n.length2() > btScalar(0.0001) && lambda < callback.m_closestHitFraction) {
    n.normalize();
    btCollisionWorld::LocalConvexResult hit(&body, nullptr, n, c, lambda);
    callback.addSingleResult(hit, true);
  }
}

glm::vec3 PhysicsWorld::Impl::Depenetrate(PhysicsHandle& self) {
  glm::vec3 total{0.0f};
  for (int i = 0; i < kDepenetrationPasses; ++i) {
    OverlapCallback callback(&self);
    // As in Sweep: the colliders the broadphase would offer (Bullet's own box test) that may
    // push; none, one tested alone, or the broadphase walk for several.
    PhysicsHandle* only = nullptr;
    const int near = CountUpToTwo(
        Blockers(),
        [&](const PhysicsHandle& h) { return BroadphaseOffers(*h.body, callback.bounds) && callback.MayPush(&h); },
        only);
    if (near == 0) break;
    if (near == 1)
      world.contactPairTest(self.body.get(), only->body.get(), callback);
    else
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
  ++self.poseChanges;
  contactsFresh = false;
  // Queries right after this one must see the capsule where it now is.
  world.RefreshAabb(*self.body);
}

}  // namespace rp
