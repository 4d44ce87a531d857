#pragma once
// The rigid-body world of the loaded scene. A Subsystem: each fixed step it copies poses
// that code changed into the world, steps once by exactly the step, writes dynamic bodies'
// poses back into their Transforms, then delivers that step's events to every active
// component of both objects: trigger enters, then trigger exits, then collision enters.
//
// - Trigger enter/exit compare the exact shape overlaps at the end of this step with those
//   at the end of the previous one, so each arrives in the step it happened.
// - Collision enter fires once when two solid colliders start touching (at least one of
//   them a dynamic body); a pair that separates and touches again fires again.
// - An object switched off or destroyed leaves its pairs silently: no exit events.
// - Two colliders that never move (no Rigidbody, no controller, never moved by code) report
//   no triggers to each other, and an object never triggers its own children or parents.
// - Loading a scene empties the world.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Subsystem.h"

namespace rp {

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the running engine, or nullptr.
  static PhysicsWorld* Current();

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& unitsPerSecondSquared);

  // Steps taken since the world was made (each fixed step is one).
  std::uint64_t stepCount() const;
  // Colliders in the world now (for diagnostics and tests).
  std::size_t colliderCount() const;

  void PhysicsStep(float seconds) override;
  void SceneUnloading(Scene&) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  PhysicsWorld* previous_ = nullptr;
};

// The world's gravity, as game code reads it (default (0, -9.81, 0)). Set while no world
// exists, it becomes the starting gravity of the next world.
struct Physics {
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

}  // namespace rp
