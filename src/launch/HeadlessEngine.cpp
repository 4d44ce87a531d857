/*
 * Makes the options and adds the subsystems for a windowless run; the caller builds its Engine
 * from the options before handing it over here.
 */
#include "launch/HeadlessEngine.h"

#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace rp {

EngineOptions HeadlessEngineOptions(std::uint64_t seed) {
  EngineOptions options;
  options.headless = true;
  options.seed = seed;
  return options;
}

void AddHeadlessCourtSubsystems(Engine& engine) {
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
}

}  // namespace rp
