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
    const bool still = body->getInterpolationWorldTransform() == body->getWorldTransform();
    if (still && handle->settledBody == body && handle->settledStep == timeStep &&
        body->getLinearVelocity() == handle->settledLinear && body->getAngularVelocity() == handle->settledAngular &&
        body->getInterpolationLinearVelocity() == handle->settledLinear &&
        body->getInterpolationAngularVelocity() == handle->settledAngular)
      continue;
    body->saveKinematicState(timeStep);
    handle->settledBody = still ? body : nullptr;
    handle->settledStep = timeStep;
    handle->settledLinear = body->getLinearVelocity();
    handle->settledAngular = body->getAngularVelocity();
  }
}

}  // namespace rp
