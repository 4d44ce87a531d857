#pragma once
// The rigid-body world of the loaded scene. A Subsystem: steps once per fixed step, then
// delivers trigger-enter, trigger-exit and collision-enter events to the components of
// both objects involved.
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
};

// The world's gravity, as game code reads it (default (0, -9.81, 0)). Set while no world
// exists, it becomes the starting gravity of the next world.
struct Physics {
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

}  // namespace rp
