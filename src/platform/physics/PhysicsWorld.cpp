#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"

namespace rp {
namespace {

PhysicsWorld* gCurrent = nullptr;
// A world's own SetGravity leaves this value alone, so a later world starts from it and not from
// the gravity of the one before.
glm::vec3 gGravityWithoutWorld{0.0f, -9.81f, 0.0f};

// Box corners are rounded by the collision margin; keep it well inside thin boxes (units).
constexpr float kBoxMargin = 0.04f;
// Floor for scaled sizes, so an axis scaled to 0 still gives Bullet a shape with some volume.
constexpr float kMinExtent = 1e-4f;

// A pair bounces as much as its bouncier member, so a lively ball bounces on a dead floor.
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return std::max(a->getRestitution(), b->getRestitution());
}

glm::vec3 Abs(const glm::vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const glm::vec3& worldScale) {
  // Scale is baked into the shape's sizes because the body's pose holds only rotation and
  // position; SyncHandle rebuilds the body when the scale changes.
  const glm::vec3 s = glm::max(Abs(worldScale), glm::vec3(kMinExtent));
  switch (collider.shape()) {
    case ColliderShape::Box: {
      const glm::vec3 half = glm::max(static_cast<const BoxCollider&>(collider).size() * s * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A cube with half extents of 0.5 gets min(0.04, 0.05) = 0.04, while a plate with a smallest
      // half extent of 0.05 gets 0.005.
      box->setMargin(std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Sphere: {
      // The shape stays round under uneven scale, so the largest axis counts: radius 0.5 at scale
      // (1, 2, 1) becomes 1.
      const float r = static_cast<const SphereCollider&>(collider).radius() * std::max({s.x, s.y, s.z});
      return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      const float r = std::max(capsule.radius() * std::max(s.x, s.z), kMinExtent);
      // btCapsuleShape takes the distance between the cap centres, not the full height: height 2
      // with radius 0.5 leaves 1. A capsule shorter than its two caps ends at 0, which is a
      // sphere.
      const float between = std::max(capsule.height() * s.y - 2.0f * r, 0.0f);
      return std::make_unique<btCapsuleShape>(r, between);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

// Smallest distance from the shape's centre to its surface (units).
float InnerRadius(const Collider& collider, const glm::vec3& worldScale) {
  const glm::vec3 s = Abs(worldScale);
  switch (collider.shape()) {
    case ColliderShape::Box: {
      const glm::vec3 half = static_cast<const BoxCollider&>(collider).size() * s * 0.5f;
      return std::min({half.x, half.y, half.z});
    }
    case ColliderShape::Sphere:
      return static_cast<const SphereCollider&>(collider).radius() * std::max({s.x, s.y, s.z});
    case ColliderShape::Capsule:
      return static_cast<const CapsuleCollider&>(collider).radius() * std::max(s.x, s.z);
  }
  return kMinExtent;
}

btTransform ColliderPose(const Collider& collider) {
  const Transform& t = collider.transform();
  const glm::vec3 p = t.TransformPoint(collider.center());
  const glm::quat r = t.rotation();
  // Bullet takes the quaternion as x, y, z, w. The origin is the collider's centre in world space,
  // not the object's position; WriteBackDynamics undoes that offset.
  return btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBt(p));
}

bool Finite(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  const btQuaternion q = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
         std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = Abs(a - b);
  // The tolerance grows with the scale so that rounding does not cause a rebuild: up to scale 1 it
  // is 0.00001, at scale 100 it is 0.001.
  return std::max({d.x, d.y, d.z}) <= 1e-5f * std::max(1.0f, std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
}

}  // namespace

glm::vec3 WorldScale(const Object& object) {
  const glm::mat4 m = object.transform.localToWorld();
  // The columns are the object's axes in world space, so their lengths include the scale of its
  // parents but lose the sign of a mirrored axis.
  glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(scale[i])) scale[i] = 1.0f;  // a broken transform is reported by the pose check
  return scale;
}
btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

PhysicsWorld::Impl::Impl() {
  // This callback is a Bullet global, so it applies to every Bullet world in the process and not
  // just to this one.
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
  gravity = gGravityWithoutWorld;  // set before any world existed, or the default
  world.setGravity(ToBt(gravity));
}

PhysicsWorld::Impl::~Impl() {
  // The world holds plain pointers to the bodies, so they leave it before their handles are freed.
  for (PhysicsHandle* h : ordered)
    if (h->body) world.removeRigidBody(h->body.get());
}

PhysicsHandle* PhysicsWorld::Impl::Find(std::uint64_t id) const {
  auto it = handles.find(id);
  return it == handles.end() ? nullptr : it->second.get();
}

void PhysicsWorld::Impl::RebuildObject(Object& object) {
  contactsFresh = false;
  ++bodiesEpoch;
  Rigidbody* rb = object.GetComponent<Rigidbody>();
  const bool hasBody = rb && rb->simulated();
  const bool dynamic = hasBody && !rb->isKinematic();

  // A body that is already flying keeps its motion through a rebuild (mass, shape changes).
  std::optional<std::pair<glm::vec3, glm::vec3>> motion;
  if (rb && rb->handle && rb->handle->kind == BodyKind::Dynamic && rb->handle->body)
    motion = {ToGlm(rb->handle->body->getLinearVelocity()), ToGlm(rb->handle->body->getAngularVelocity())};
  if (rb) rb->handle = nullptr;

  const auto colliders = object.GetComponents<Collider>();
  Collider* carrier = nullptr;  // the collider whose body is the Rigidbody's
  if (hasBody) {
    for (Collider* c : colliders)
      if (c->simulated() && !c->isTrigger()) {
        carrier = c;
        break;
      }
    if (!carrier)
      for (Collider* c : colliders)
        if (c->simulated()) {
          carrier = c;
          break;
        }
  }

  const glm::vec3 scale = WorldScale(object);
  const bool carriesController = object.GetComponent<CharacterController>() != nullptr;
  for (Collider* c : colliders) {
    if (!c->simulated()) {
      Remove(*c);
      continue;
    }
    PhysicsHandle* h = c->handle;
    if (!h) {
      auto owned = std::make_unique<PhysicsHandle>();
      h = owned.get();
      h->id = nextId++;
      h->collider = c;
      c->handle = h;
      handles.emplace(h->id, std::move(owned));
      ordered.push_back(h);
    } else if (h->body) {
      world.removeRigidBody(h->body.get());
    }
    h->kind = (dynamic && c == carrier) ? BodyKind::Dynamic : BodyKind::Fixed;
    h->trigger = c->isTrigger();
    h->mobile = h->mobile || hasBody || carriesController;
    h->builtScale = scale;
    h->builtScaleKey = object.transform.uniformScaleKey();
    h->boxedBody = nullptr;  // a new body, whose box addRigidBody works out
    // Nor are its bounds and turns known yet (it may take the address of the old one).
    h->boundsBody = nullptr;
    h->turnBody = nullptr;
    h->sweptTurnBody = nullptr;
    h->shape = MakeShape(*c, scale);

    const float mass = h->kind == BodyKind::Dynamic ? rb->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (h->kind == BodyKind::Dynamic && !rb->freezeRotation()) h->shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, h->shape.get(), inertia);
    info.m_friction = c->friction();
    info.m_restitution = c->bounciness();
    info.m_linearDamping = h->kind == BodyKind::Dynamic ? rb->drag() : 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_startWorldTransform = ColliderPose(*c);
    if (!Finite(info.m_startWorldTransform)) {
      Log::Error("object '" + object.name + "' has a non-finite transform; its collider starts at the origin");
      info.m_startWorldTransform.setIdentity();
    }
    h->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *h->body;
    body.setUserPointer(h);
    body.setInterpolationWorldTransform(info.m_startWorldTransform);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

    int group = btBroadphaseProxy::DefaultFilter;
    int mask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;
    if (h->kind == BodyKind::Fixed) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      group = btBroadphaseProxy::StaticFilter;
      mask = btBroadphaseProxy::AllFilter & ~(btBroadphaseProxy::StaticFilter | kTriggerGroup);
    } else {
      if (rb->freezeRotation()) body.setAngularFactor(0.0f);
      if (rb->continuousCollision()) {
        // Sweep whenever a step moves it more than half its thickness.
        const float inner = std::max(InnerRadius(*c, scale), kMinExtent);
        body.setCcdMotionThreshold(0.5f * inner);
        body.setCcdSweptSphereRadius(0.9f * inner);
      }
    }
    if (h->trigger) {
      group = kTriggerGroup;
      mask = 0;
    }
    world.addRigidBody(&body, group, mask);
    ApplyGravity(*h);
    h->syncedChange = c->transform().changeCount();
    h->carrier = c == carrier;
    if (h->carrier) rb->handle = h;
  }

  // Colliders of one object never push each other.
  if (rb && rb->handle)
    for (Collider* c : colliders)
      if (c->handle && c->handle != rb->handle) {
        c->handle->body->setIgnoreCollisionCheck(rb->handle->body.get(), true);
        rb->handle->body->setIgnoreCollisionCheck(c->handle->body.get(), true);
      }

  if (rb && motion && !(rb->handle && rb->handle->kind == BodyKind::Dynamic)) {
    // Paused (made kinematic, lost its collider): it resumes this motion when it flies again.
    rb->pendingVelocity_ = motion->first;
    rb->pendingAngular_ = motion->second;
  }
  if (rb && rb->handle && rb->handle->kind == BodyKind::Dynamic) {
    btRigidBody& body = *rb->handle->body;
    const auto [linear, angular] = motion.value_or(std::pair(rb->pendingVelocity_, rb->pendingAngular_));
    body.setLinearVelocity(ToBt(linear));
    body.setAngularVelocity(ToBt(rb->freezeRotation() ? glm::vec3(0.0f) : angular));
  }
}

void PhysicsWorld::Impl::Remove(Collider& collider) {
  PhysicsHandle* h = collider.handle;
  if (!h) return;
  contactsFresh = false;
  ++bodiesEpoch;
  if (h->body) world.removeRigidBody(h->body.get());
  contacts.Forget(h->id);
  // Compares handles because the collider being removed may not be the one that carries the
  // Rigidbody.
  if (Rigidbody* rb = collider.attachedRigidbody(); rb && rb->handle == h) rb->handle = nullptr;
  collider.handle = nullptr;
  std::erase(ordered, h);
  // Frees the handle with its body and shape, so this comes after every use of h and after the
  // pointers to it are cleared.
  handles.erase(h->id);
}

// Writes to the colliders and Rigidbodies, so they must still be alive when the scene unloads.
// Gravity, the step count and nextId carry on into the next scene.
void PhysicsWorld::Impl::Clear() {
  for (PhysicsHandle* h : ordered) {
    if (h->body) world.removeRigidBody(h->body.get());
    if (Rigidbody* rb = h->collider->attachedRigidbody()) rb->handle = nullptr;
    h->collider->handle = nullptr;
  }
  ordered.clear();
  handles.clear();
  contacts.Clear();
  contactsFresh = false;
  ++bodiesEpoch;
}

void PhysicsWorld::Impl::ApplyGravity(PhysicsHandle& h) {
  if (!h.body) return;
  const Rigidbody* rb = h.collider->attachedRigidbody();
  const bool falls = h.kind == BodyKind::Dynamic && rb && rb->useGravity();
  // Bullet turns this acceleration into a force using the body's mass, so it has to be set on a
  // body that already has its mass.
  h.body->setGravity(ToBt(falls ? gravity : glm::vec3(0.0f)));
}

void PhysicsWorld::Impl::SyncHandle(PhysicsHandle& h) {
  const Transform& t = h.collider->transform();
  const std::uint64_t change = t.changeCount();
  if (change == h.syncedChange) return;
  h.mobile = true;
  const bool scaleKept = h.builtScaleKey != 0 && h.builtScaleKey == t.uniformScaleKey();
  if (!scaleKept && !SameScale(WorldScale(h.collider->object()), h.builtScale)) {
    RebuildObject(h.collider->object());  // also places every body of the object
    return;
  }
  const btTransform pose = ColliderPose(*h.collider);
  h.syncedChange = change;
  if (!Finite(pose)) {
    // A bad pose would corrupt the broadphase for every body; keep the last good one.
    Log::Error("object '" + h.collider->object().name + "' has a non-finite transform; its collider stays put");
    return;
  }
  h.body->setWorldTransform(pose);
  ++h.poseChanges;
  contactsFresh = false;
  if (h.kind == BodyKind::Dynamic) {
    // Code placed a flying body: a teleport, not a sweep from the old spot.
    h.body->setInterpolationWorldTransform(pose);
    h.body->activate(true);
  }
}

void PhysicsWorld::Impl::SyncFromTransforms(bool includeDynamic) {
  // Index loop: a scale change rebuilds bodies, but never adds or drops handles.
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    PhysicsHandle& h = *ordered[i];
    // After a step the dynamic poses have just been written back, so only the Fixed bodies need to
    // catch up.
    if (h.kind == BodyKind::Dynamic && !includeDynamic) continue;
    SyncHandle(h);
  }
}

bool PhysicsWorld::Impl::WriteBackDynamics() {
  bool wrote = false;
  for (PhysicsHandle* h : ordered) {
    if (h->kind != BodyKind::Dynamic) continue;
    wrote = true;
    Collider& c = *h->collider;
    Transform& t = c.transform();
    const btTransform& pose = h->body->getWorldTransform();
    const btQuaternion q = pose.getRotation();
    const glm::quat rotation(q.w(), q.x(), q.y(), q.z());
    // With no offset the scale does not matter: zero times any world scale (finite, not
    // negative) is the same zero, sign included.
    const bool centred = c.center() == glm::vec3(0.0f);
    const glm::vec3 offset = rotation * (c.center() * (centred ? glm::vec3(1.0f) : WorldScale(c.object())));
    t.SetPosition(ToGlm(pose.getOrigin()) - offset);
    if (const Rigidbody* rb = c.attachedRigidbody(); rb && !rb->freezeRotation()) t.SetRotation(rotation);
    h->syncedChange = t.changeCount();
  }
  return wrote;
}

// Worlds nest like engines: the newest is current until it goes, then the one before.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()), previous_(gCurrent) { gCurrent = this; }

PhysicsWorld::~PhysicsWorld() {
  if (gCurrent == this) gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return gCurrent; }

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& unitsPerSecondSquared) {
  if (!std::isfinite(unitsPerSecondSquared.x) || !std::isfinite(unitsPerSecondSquared.y) ||
      !std::isfinite(unitsPerSecondSquared.z)) {
    Log::Error("gravity must be finite; keeping the current value");
    return;
  }
  impl_->gravity = unitsPerSecondSquared;
  impl_->world.setGravity(ToBt(unitsPerSecondSquared));
  // The bodies ignore the world's gravity, so each one has to be given the new value.
  for (PhysicsHandle* h : impl_->ordered) impl_->ApplyGravity(*h);
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->ordered.size(); }

void PhysicsWorld::PhysicsStep(float seconds) {
  if (!(seconds > 0.0f)) return;
  Impl& m = *impl_;
  ++m.steps;
  m.SyncFromTransforms(true);
  for (PhysicsHandle* h : m.ordered)
    if (h->kind == BodyKind::Dynamic) h->velocityBefore = ToGlm(h->body->getLinearVelocity());
  m.world.reuseContacts = m.contactsFresh;
  // One step of exactly `seconds`: the engine already runs fixed steps.
  m.world.stepSimulation(seconds, 0);
  m.world.reuseContacts = false;
  // Colliders carried by a dynamic body's children follow it before overlaps are judged.
  // Every collider matched its transform before the step and only the write-back moves any,
  // so with no dynamic body there is nothing to follow.
  if (m.WriteBackDynamics()) m.SyncFromTransforms(false);
  // Bounds and contacts for the poses the step ended with (Bullet found them before moving).
  m.world.performDiscreteCollisionDetection();
  m.contactsFresh = true;
  m.DeliverEvents(m.contacts.Update(m.ScanOverlaps(), m.ScanTouches()));
}

void PhysicsWorld::SceneUnloading(Scene&) {
  impl_->Clear();
  // The next scene starts on a new Bullet world: a broadphase and a solver that have held
  // another scene's bodies pair and order the next scene's bodies differently, and a match
  // must play the same whatever scene came before it (a replay is watched after the menu, or
  // again from its start, and re-simulated in a fresh engine).
  const glm::vec3 gravity = impl_->gravity;
  const std::uint64_t steps = impl_->steps;
  impl_ = std::make_unique<Impl>();
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  impl_->steps = steps;
}

glm::vec3 Physics::gravity() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) return world->gravity();
  return gGravityWithoutWorld;
}

void Physics::SetGravity(const glm::vec3& g) {
  if (PhysicsWorld* world = PhysicsWorld::Current())
    world->SetGravity(g);
  else
    gGravityWithoutWorld = g;
}

}  // namespace rp
