#pragma once
// What the physics world keeps per collider, and the world's private state. Only the
// physics sources include this header; game code sees Collider, Rigidbody, PhysicsWorld.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

namespace rp {

class Collider;
class Object;
class Rigidbody;

// Broadphase groups. Solid bodies use Bullet's own Default (dynamic) and Static (fixed)
// groups; trigger volumes sit in a group that pairs with nothing, so Bullet never builds
// contact manifolds for them: the trigger pass finds their overlaps itself.
constexpr int kTriggerGroup = 1 << 6;

enum class BodyKind {
  Fixed,    // no Rigidbody, or a kinematic one: follows its Transform
  Dynamic,  // the body of a non-kinematic Rigidbody: moved by the world
};

// Axis-aligned world bounds of a shape at a pose (units).
struct Bounds {
  btVector3 lo, hi;
};

struct PhysicsHandle {
  std::uint64_t id = 0;
  Collider* collider = nullptr;
  BodyKind kind = BodyKind::Fixed;
  bool trigger = false;
  // Moves at some point: has a Rigidbody, carries a character controller, or was moved by
  // code after it entered the world. Two colliders that never move report no trigger events.
  bool mobile = false;
  // The body of its object's Rigidbody (which reads back its velocity).
  bool carrier = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  // Transform change count the body last matched.
  std::uint64_t syncedChange = 0;
  // World scale the shape was built for, and the transform's uniform-scale key then (0: none;
  // while the key stays the same the world scale is still this one, to rounding).
  glm::vec3 builtScale{1.0f};
  std::uint64_t builtScaleKey = 0;
  // The body and the pose its broadphase box was last worked out for (see
  // RpDynamicsWorld::updateAabbs).
  const btCollisionObject* boxedBody = nullptr;
  btTransform boxedPose;
  std::uint64_t boxedAt = 0;  // poseChanges when the body was last known to be at boxedPose
  // Grows whenever this code sets the body's pose; a fixed body moves no other way (Bullet
  // moves dynamic bodies only).
  std::uint64_t poseChanges = 0;
  // A fixed body's exact bounds and turn reach at its pose (see PlacedBounds), each for the
  // body and pose change it was worked out for (body null: not yet).
  mutable const btCollisionObject* boundsBody = nullptr;
  mutable std::uint64_t boundsAt = 0;
  mutable Bounds placedBounds{};
  mutable const btCollisionObject* turnBody = nullptr;
  mutable std::uint64_t turnAt = 0;
  mutable btScalar placedTurnReach = 0;
  // The turn reach of a sweep that keeps the body's basis (see SweptTurnReach), for that basis.
  mutable const btCollisionObject* sweptTurnBody = nullptr;
  mutable btMatrix3x3 sweptTurnBasis;
  mutable btScalar sweptTurnReach = 0;
  // Velocity before the last step (dynamic bodies), for collision reports.
  glm::vec3 velocityBefore{0.0f};
  // The body whose kinematic velocity was last worked out from an unchanged pose, the step
  // length it used and the velocities it gave (see RpDynamicsWorld::saveKinematicState).
  const btRigidBody* settledBody = nullptr;
  btScalar settledStep = 0;
  std::uint64_t settledAt = 0;  // poseChanges then
  btVector3 settledLinear{0, 0, 0};
  btVector3 settledAngular{0, 0, 0};
};

// A dynamics world that can reuse contacts found at the end of the previous step. The event
// pass refreshes contacts after each step so that collisions are reported in the step that
// made them; when nothing moved since, the next step need not find them all over again.
class RpDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void performDiscreteCollisionDetection() override {
    if (reuseContacts) {
      reuseContacts = false;
      return;
    }
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  }
  // Bullet works out every kinematic body's velocity from its last two poses each step. Most
  // of ours (floors, net, posts) never move, so this skips a body whose velocity was already
  // worked out from the very same unchanged pose and step: the result would be the same.
  void saveKinematicState(btScalar timeStep) override;
  // Bullet works out every body's box twice a step, though most of ours stand still. A fixed
  // or kinematic body's box depends on its shape and pose alone, so one whose pose is the very
  // pose its box was last worked out for is given the box it has, not worked out again.
  void updateAabbs() override;
  // Bullet's updateSingleAabb, remembering the pose it used.
  void RefreshAabb(btCollisionObject& body);
  // The broadphase's setAabb with the box the proxy already has, done without the call where
  // the result is plain (see SettledKinematics.cpp).
  void KeepBox(btDbvtProxy& proxy);
  bool reuseContacts = false;
};

inline Bounds BoundsAt(const btCollisionShape& shape, const btTransform& pose) {
  Bounds b;
  shape.getAabb(pose, b.lo, b.hi);
  return b;
}
inline Bounds BoundsOf(const btCollisionObject& body) { return BoundsAt(*body.getCollisionShape(), body.getWorldTransform()); }

// What the queries ask of a fixed body again and again while it stands still, worked out once
// per pose: its exact bounds (BoundsOf), and how far Bullet's turn from its pose to the same
// pose can carry a point of it (rounding makes that turn small but not zero for a rotated
// body). Dynamic bodies, which Bullet moves, are not for these.
const Bounds& PlacedBounds(const PhysicsHandle& fixed);
btScalar PlacedTurnReach(const PhysicsHandle& fixed);
// The turn reach of a sweep of the body from its pose to `to`, which for the usual sweep (the
// same basis, only moved) is worked out once per basis.
btScalar SweptTurnReach(const PhysicsHandle& self, const btTransform& from, const btTransform& to);

// Largest gap between the two boxes along any axis (units): above zero they do not meet.
// Bounds are finite (non-finite poses never reach a body), so the largest of the six
// differences is the same value whichever way it is found.
inline btScalar Gap(const Bounds& a, const Bounds& b) {
#if defined(__SSE2__)
  // The fourth lane of a btVector3 is padding: worked out along, then left out.
  const __m128 d = _mm_max_ps(_mm_sub_ps(_mm_loadu_ps(a.lo.m_floats), _mm_loadu_ps(b.hi.m_floats)),
                              _mm_sub_ps(_mm_loadu_ps(b.lo.m_floats), _mm_loadu_ps(a.hi.m_floats)));
  const __m128 xy = _mm_max_ss(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_max_ss(xy, _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2))));
#else
  btScalar gap = a.lo.x() - b.hi.x();
  for (int i = 0; i < 3; ++i) gap = std::max({gap, a.lo[i] - b.hi[i], b.lo[i] - a.hi[i]});
  return gap;
#endif
}

// The box the broadphase keeps for the body: what its queries test before asking for more.
inline const btDbvtVolume& BroadphaseBox(const btCollisionObject& body) {
  return static_cast<const btDbvtProxy*>(body.getBroadphaseHandle())->leaf->volume;
}
inline Bounds BroadphaseBounds(const btCollisionObject& body) {
  const btDbvtVolume& v = BroadphaseBox(body);
  return {v.Mins(), v.Maxs()};
}
// Whether an aabbTest of the broadphase with these bounds offers the body (Bullet's own test).
inline bool BroadphaseOffers(const btCollisionObject& body, const Bounds& b) {
  const btDbvtVolume query = btDbvtVolume::FromMM(b.lo, b.hi);
  return Intersect(BroadphaseBox(body), query);
}

// Allowance for rounding in Bullet's distances and in the bounds above (units); world
// coordinates stay within tens of units, where float rounding is about 1e-6.
constexpr btScalar kRoundingAllowance = 1e-4f;

struct SweepHit {
  bool hit = false;
  float fraction = 1.0f;
  glm::vec3 normal{0.0f};  // world, pointing from the hit surface toward the swept shape
  glm::vec3 point{0.0f};   // world contact point
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Builds or rebuilds the bodies of every collider on the object to match the object's
  // current components (Rigidbody present, kinematic, triggers, shapes, scale).
  void RebuildObject(Object& object);
  // Takes the collider out of the world and forgets its pairs (no exit events).
  void Remove(Collider& collider);
  void Clear();

  // Copies Transform poses into fixed bodies (and, when includeDynamic, into dynamic bodies
  // that code moved). Rebuilds shapes whose world scale changed.
  void SyncFromTransforms(bool includeDynamic);
  void SyncHandle(PhysicsHandle& handle);
  // Copies dynamic bodies' poses into their Transforms; false when there is none.
  bool WriteBackDynamics();
  void ApplyGravity(PhysicsHandle& handle);

  // Sweeps the handle's convex shape from its current pose by the displacement against solid,
  // non-dynamic colliders other than itself.
  SweepHit Sweep(const PhysicsHandle& self, const glm::vec3& displacement) const;
  // Pushes the handle out of solid, non-dynamic colliders it overlaps; returns the world
  // displacement applied to the shape.
  glm::vec3 Depenetrate(PhysicsHandle& self);
  // Lowest world height of the handle's shape now.
  float Bottom(const PhysicsHandle& self) const;
  // Moves a fixed body by a world displacement (the controller's capsule during a Move).
  void Shift(PhysicsHandle& self, const glm::vec3& displacement);
  // Bullet's swept cast of a convex shape against one collider, into the callback.
  void CastAgainst(const btConvexShape& shape, const btTransform& from, const btTransform& to, btCollisionObject& body,
                   btCollisionWorld::ConvexResultCallback& callback) const;

  PhysicsHandle* Find(std::uint64_t id) const;
  // Exact overlaps of every trigger with the solid colliders its bounds meet, now.
  std::vector<TriggerPair> ScanOverlaps();
  // Solid pairs in contact now, from Bullet's manifolds.
  std::vector<Touch> ScanTouches() const;
  void DeliverEvents(const ContactEvents& events);

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  RpDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  std::uint64_t nextId = 1;
  std::uint64_t steps = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<PhysicsHandle>> handles;
  // Creation order, for deterministic passes.
  std::vector<PhysicsHandle*> ordered;
  ContactTracker contacts;
  // Contacts match the current poses (found after the last step, nothing moved since).
  bool contactsFresh = false;
  // Grows whenever a body or a shape is made or dropped, so nothing remembered about one can be
  // taken for a later one at the same address.
  std::uint64_t bodiesEpoch = 0;
  // Bullet's closest points of two convex shapes at two poses, which depend on nothing else,
  // remembered for the last few queries of the casts (see CastAgainst); an entry holds for
  // bodiesEpoch + 1 (0: empty).
  btPointCollector ClosestPoints(const btConvexShape& a, const btConvexShape& b, const btTransform& poseA,
                                 const btTransform& poseB) const;
  struct KnownClosest {
    std::uint64_t epoch = 0;
    const btConvexShape* a = nullptr;
    const btConvexShape* b = nullptr;
    btTransform poseA, poseB;
    btPointCollector closest;
  };
  mutable std::array<KnownClosest, 16> knownClosest;
  mutable std::size_t nextClosest = 0;
  // Bullet's turn between two poses of one basis (calculateVelocity's angular part) and a
  // shape's angular motion disc, each remembered for the few bases and shapes the controller
  // casts with; an entry holds for bodiesEpoch + 1 (0: empty).
  btVector3 Turn(const btTransform& from, const btTransform& to) const;
  btScalar MotionDisc(const btConvexShape& shape) const;
  struct KnownTurn {
    std::uint64_t epoch = 0;
    btMatrix3x3 basis;
    btVector3 angular;
  };
  struct KnownDisc {
    std::uint64_t epoch = 0;
    const btConvexShape* shape = nullptr;
    btScalar disc = 0;
  };
  mutable std::array<KnownTurn, 4> turns;
  mutable std::array<KnownDisc, 8> discs;
  mutable std::size_t nextTurn = 0, nextDisc = 0;
  // ScanOverlaps' list of solid colliders and their broadphase boxes, kept to spare an
  // allocation a step.
  std::vector<std::pair<PhysicsHandle*, Bounds>> solidBounds;
  // The solid fixed colliders in creation order, the only ones that can block a controller
  // (see Blocks in PhysicsQueries.cpp); worked out again once bodiesEpoch has moved on.
  const std::vector<PhysicsHandle*>& Blockers() const;
  mutable std::vector<PhysicsHandle*> blockers;
  mutable std::uint64_t blockersEpoch = 0;  // bodiesEpoch + 1 when made (0: not yet)
};

// Pose helpers shared by the physics sources.
// The same to the last bit (a zero of either sign counts as a different value).
inline bool SameVectorBits(const btVector3& x, const btVector3& y) {
#if defined(__SSE2__)
  // All four lanes at once; the fourth is padding and left out.
  const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x.m_floats)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(y.m_floats)));
  return (_mm_movemask_ps(_mm_castsi128_ps(same)) & 0x7) == 0x7;
#else
  for (int i = 0; i < 3; ++i)
    if (std::bit_cast<std::uint32_t>(x[i]) != std::bit_cast<std::uint32_t>(y[i])) return false;
  return true;
#endif
}
inline bool SameBasisBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  return SameVectorBits(a[0], b[0]) && SameVectorBits(a[1], b[1]) && SameVectorBits(a[2], b[2]);
}
// The origin first: of two poses that differ, it is what usually does.
inline bool SamePoseBits(const btTransform& a, const btTransform& b) {
  return SameVectorBits(a.getOrigin(), b.getOrigin()) && SameBasisBits(a.getBasis(), b.getBasis());
}
glm::vec3 WorldScale(const Object& object);
btVector3 ToBt(const glm::vec3& v);
glm::vec3 ToGlm(const btVector3& v);

}  // namespace rp
