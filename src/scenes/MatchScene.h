#pragma once
// The match scene (build index 1): court floor and landing colliders for both court sizes,
// the net, the shuttle with its glow markers and shadow, the fourteen service markers, the
// referee signals and the referee itself ("Points"). The court players are added by their
// own builders and hooked into Points by reference.
#include "platform/core/Scene.h"

namespace rp {

constexpr int kMatchSceneIndex = 1;

// Reads data/match.toml (built-in defaults for whatever is missing or wrong).
void BuildMatchScene(Scene& scene);

}  // namespace rp
