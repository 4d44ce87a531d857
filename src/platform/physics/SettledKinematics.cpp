// Kinematic velocities without redoing the work for bodies that stand still.
#include "platform/physics/PhysicsInternals.h"

namespace rp {

void RpDynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    auto* handle = static_cast<PhysicsHandle*>(body->getUserPointer());
    // A trigger pairs with nothing in Bullet, so no contact ever uses its velocity; unless it
    // is a Rigidbody's body nothing reports it either. The racquet zones move every step.
    if (handle && handle->trigger && !handle->carrier) continue;
    if (!handle || timeStep == btScalar(0) || body->getMotionState()) {
      body->saveKinematicState(timeStep);
      continue;
    }
    // Bullet's step is a pure function of (previous pose, pose, step length) that leaves the
    // previous pose equal to the pose. When both poses are unchanged since a step that already
    // started from equal poses with this length, and nothing touched the velocities since,
    // repeating it would write back exactly what is there.
    // Bullet leaves a kinematic body's pose alone and sets its previous pose only here, so a
    // body not placed since a save that found it still is still.
    const bool placed = handle->settledBody != body || handle->settledAt != handle->poseChanges;
    const bool still = !placed || body->getInterpolationWorldTransform() == body->getWorldTransform();
    if (still && handle->settledBody == body && handle->settledStep == timeStep &&
        body->getLinearVelocity() == handle->settledLinear && body->getAngularVelocity() == handle->settledAngular &&
        body->getInterpolationLinearVelocity() == handle->settledLinear &&
        body->getInterpolationAngularVelocity() == handle->settledAngular)
      continue;
    body->saveKinematicState(timeStep);
    handle->settledBody = still ? body : nullptr;
    handle->settledAt = handle->poseChanges;
    handle->settledStep = timeStep;
    handle->settledLinear = body->getLinearVelocity();
    handle->settledAngular = body->getAngularVelocity();
  }
}

void RpDynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject& body = *m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !body.isActive()) continue;
    auto* handle = static_cast<PhysicsHandle*>(body.getUserPointer());
    // A dynamic body's box also spans its previous pose; it moves every step anyway. A fixed
    // body not placed since its box was worked out is where it was then.
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (proxy && handle && body.isStaticOrKinematicObject() && handle->boxedBody == &body &&
        (handle->boxedAt == handle->poseChanges || SamePoseBits(handle->boxedPose, body.getWorldTransform()))) {
      handle->boxedAt = handle->poseChanges;
      // The box worked out again would be the one the broadphase holds. A collider that has
      // never moved is left alone: the broadphase soon files it with the bodies that never
      // move, where it stays. One that moves now and then is handed its box all the same, as
      // moving it between the broadphase's two sets costs more than the box's update.
      if (!handle->mobile) continue;
      KeepBox(*static_cast<btDbvtProxy*>(proxy));
      continue;
    }
    RefreshAabb(body);
  }
}

namespace {

// The broadphase's list of the proxies given a box at one stage (Bullet's own list helpers).
void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
  if (proxy.links[0])
    proxy.links[0]->links[1] = proxy.links[1];
  else
    list = proxy.links[1];
  if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}
void Link(btDbvtProxy& proxy, btDbvtProxy*& list) {
  proxy.links[0] = nullptr;
  proxy.links[1] = list;
  if (list) list->links[0] = &proxy;
  list = &proxy;
}

}  // namespace

void RpDynamicsWorld::KeepBox(btDbvtProxy& proxy) {
  auto& broadphase = *static_cast<btDbvtBroadphase*>(getBroadphase());
  // What setAabb does with the box a proxy of the moving set already has, which its tree
  // volume holds: the tree stays as it is, no pairs are looked for, the call is counted and
  // the proxy is filed under the current stage (so it stays with the moving bodies).
  if (proxy.stage != btDbvtBroadphase::STAGECOUNT &&
      proxy.leaf->volume.Contain(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax))) {
    ++broadphase.m_updates_call;
    Unlink(proxy, broadphase.m_stageRoots[proxy.stage]);
    proxy.stage = broadphase.m_stageCurrent;
    Link(proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
    return;
  }
  const btVector3 lo = proxy.m_aabbMin, hi = proxy.m_aabbMax;
  broadphase.setAabb(&proxy, lo, hi, getDispatcher());
}

void RpDynamicsWorld::RefreshAabb(btCollisionObject& body) {
  updateSingleAabb(&body);
  if (auto* handle = static_cast<PhysicsHandle*>(body.getUserPointer())) {
    handle->boxedBody = &body;
    handle->boxedPose = body.getWorldTransform();
    handle->boxedAt = handle->poseChanges;
  }
}

}  // namespace rp
