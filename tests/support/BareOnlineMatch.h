#pragma once
// The online match scene on a headless engine, as the online match tests load it: input and
// physics, a menu stand-in at scene 0 to go back to, and the match scene built bare (no
// figures, no HUD) unless a test's `configure` asks for more just before each build.
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"

namespace rp::test {

inline void RegisterBareOnlineMatch(Engine& engine, std::function<void(OnlineMatchOptions&)> configure,
                                    std::function<void(const OnlineMatchScene&)> built) {
  engine.AddSubsystem(std::make_unique<InputSystem>());
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
  engine.scenes().Register(kOnlineMatchScene, "online match",
                           [configure = std::move(configure), built = std::move(built)](Scene& s) {
                             OnlineMatchOptions options;
                             options.looks = false;
                             options.hud = false;
                             configure(options);
                             built(BuildOnlineMatchScene(s, options));
                           });
}

}  // namespace rp::test
