#pragma once
// The engine of a headless run (a match, a drill, an online match): no window, no sound
// device, the simulated clock and the run's seed, with the input and physics subsystems every
// court scene needs. A run that needs more (the online pump) adds it before calling this, so
// the frame order stays: network, input, physics.
#include <cstdint>

#include "platform/core/Engine.h"

namespace rp {

EngineOptions HeadlessEngineOptions(std::uint64_t seed);
void AddHeadlessCourtSubsystems(Engine& engine);

}  // namespace rp
