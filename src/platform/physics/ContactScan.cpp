// The trigger and contact passes that follow each physics step, and the delivery of what
// they found to the components of both objects involved.
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternals.h"

namespace rp {
namespace {

// Solid contacts closer than this count as touching (units). Bullet keeps a manifold point
// until it drifts apart by 2% of the smaller shape's size; a larger body resting on the floor
// jitters by less than this, and a bounce that rises above it fires again when it lands.
constexpr float kTouchDistance = 0.005f;

PhysicsHandle* HandleOf(const btCollisionObject* body) {
  return body ? static_cast<PhysicsHandle*>(body->getUserPointer()) : nullptr;
}

struct Penetration : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0.0f) touching = true;
    return 0;
  }
};

// One object's own parts (itself, its children) never trigger each other: a player's
// racquet zones always overlap its body.
bool Related(const Object& a, const Object& b) {
  for (const Object* o = &a; o; o = o->parent())
    if (o == &b) return true;
  for (const Object* o = &b; o; o = o->parent())
    if (o == &a) return true;
  return false;
}

glm::vec3 VelocityBefore(const PhysicsHandle& h) {
  return h.kind == BodyKind::Dynamic ? h.velocityBefore : ToGlm(h.body->getLinearVelocity());
}

template <class Call>
void ToComponents(Object& object, Call call) {
  std::vector<Component*> receivers;
  receivers.reserve(object.components().size());
  for (const auto& c : object.components()) receivers.push_back(c.get());
  for (Component* c : receivers)
    if (c->isActiveAndEnabled()) call(*c);
}

}  // namespace

std::vector<TriggerPair> PhysicsWorld::Impl::ScanOverlaps() {
  std::vector<TriggerPair> overlaps;
  // A pair is asked about when the broadphase would offer the solid for the trigger's bounds
  // (Bullet's own box test, as its aabbTest walk makes it) and their exact bounds meet: apart,
  // Bullet finds no penetration. The order of the pairs does not matter; the tracker sorts.
  // The broadphase boxes (just refreshed by the step's collision pass) hold the exact bounds,
  // so a solid whose box is already apart needs no exact bounds.
  solidBounds.clear();
  for (PhysicsHandle* h : ordered)
    if (!h->trigger) solidBounds.push_back({h, BroadphaseBounds(*h->body)});
  for (PhysicsHandle* trigger : ordered) {
    if (!trigger->trigger) continue;
    const Bounds bounds = trigger->kind == BodyKind::Fixed ? PlacedBounds(*trigger) : BoundsOf(*trigger->body);
    for (const auto& [other, box] : solidBounds) {
      if (Gap(bounds, box) > kRoundingAllowance) continue;
      if (!trigger->mobile && !other->mobile) continue;
      if (!BroadphaseOffers(*other->body, bounds)) continue;
      if (Gap(bounds, other->kind == BodyKind::Fixed ? PlacedBounds(*other) : BoundsOf(*other->body)) >
          kRoundingAllowance)
        continue;
      if (Related(trigger->collider->object(), other->collider->object())) continue;
      Penetration test;
      world.contactPairTest(trigger->body.get(), other->body.get(), test);
      if (test.touching) overlaps.push_back({trigger->id, other->id});
    }
  }
  return overlaps;
}

std::vector<Touch> PhysicsWorld::Impl::ScanTouches() const {
  std::vector<Touch> touches;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    PhysicsHandle* a = HandleOf(manifold.getBody0());
    PhysicsHandle* b = HandleOf(manifold.getBody1());
    if (!a || !b || a->trigger || b->trigger) continue;
    const btManifoldPoint* deepest = nullptr;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold.getContactPoint(i);
      if (p.getDistance() <= kTouchDistance && (!deepest || p.getDistance() < deepest->getDistance())) deepest = &p;
    }
    if (!deepest) continue;
    touches.push_back({a->id, b->id, ToGlm(deepest->getPositionWorldOnB()), ToGlm(deepest->m_normalWorldOnB)});
  }
  return touches;
}

void PhysicsWorld::Impl::DeliverEvents(const ContactEvents& events) {
  // Handlers may deactivate or destroy either side; look both up again before each side.
  auto triggerEvent = [&](const TriggerPair& pair, bool enter) {
    for (int side = 0; side < 2; ++side) {
      PhysicsHandle* t = Find(pair.trigger);
      PhysicsHandle* o = Find(pair.other);
      if (!t || !o) return;
      Object& receiver = side == 0 ? t->collider->object() : o->collider->object();
      Collider& other = side == 0 ? *o->collider : *t->collider;
      ToComponents(receiver, [&](Component& c) {
        if (enter)
          c.OnTriggerEnter(other);
        else
          c.OnTriggerExit(other);
      });
    }
  };
  for (const TriggerPair& p : events.triggerEnters) triggerEvent(p, true);
  for (const TriggerPair& p : events.triggerExits) triggerEvent(p, false);

  for (const Touch& touch : events.collisionEnters) {
    for (int side = 0; side < 2; ++side) {
      PhysicsHandle* a = Find(touch.a);
      PhysicsHandle* b = Find(touch.b);
      if (!a || !b) break;
      PhysicsHandle& self = side == 0 ? *a : *b;
      PhysicsHandle& other = side == 0 ? *b : *a;
      Collision report;
      report.collider = other.collider;
      report.object = &other.collider->object();
      report.point = touch.point;
      report.normal = side == 0 ? touch.normal : -touch.normal;
      report.relativeVelocity = VelocityBefore(other) - VelocityBefore(self);
      ToComponents(self.collider->object(), [&](Component& c) {
        Collision copy = report;
        c.OnCollisionEnter(copy);
      });
    }
  }
}

}  // namespace rp
