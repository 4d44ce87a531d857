#pragma once
// The shuttle's own component: it turns the physics events of the shuttle into stroke
// states, rally flags and glow markers. The shuttle's flight is the physics world's; court
// players launch it by setting its velocity.
#include <string_view>

#include "court/ShuttleJudgement.h"
#include "platform/core/Component.h"

namespace rp {

class Object;

class Shuttle : public Component, public ShuttleGlowFlags {
 public:
  // The four glow markers, one per slot (1 red, 2 blue, 3 yellow, 4 green); set in the scene.
  Object* redGlow = nullptr;
  Object* blueGlow = nullptr;
  Object* yellowGlow = nullptr;
  Object* greenGlow = nullptr;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

  // The handlers by tag, as the physics events call them.
  void ZoneEntered(std::string_view tag);
  void ZoneLeft();
  void Touched(std::string_view tag);
  void DisableEverything();

 private:
  void ShowGlows(const GlowVisibility& visible);
};

}  // namespace rp
