#pragma once
// A spectator in the stands. When it starts it takes a colour of its own (see
// SpectatorColour.h) for the renderer on its object; then it keeps the crowd alive: a gentle
// sway up and down and, every few seconds, a small jump. Each spectator's rhythm is drawn
// once at start, so the frames that follow use no random numbers and runs repeat.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rp {

class SpectatorJump : public Component {
 public:
  static constexpr float kBobHeight = 0.04f;   // world units
  static constexpr float kJumpHeight = 0.32f;  // world units
  static constexpr float kJumpSeconds = 0.45f;

  void OnStart() override;
  void OnFrame() override;

  glm::vec3 colour() const { return colour_; }
  // Height above the spectator's seat at `seconds` after it started (world units, >= 0).
  float LiftAt(float seconds) const;

 private:
  glm::vec3 colour_{1.0f};
  glm::vec3 seat_{0.0f};  // local position when it started
  float age_ = 0.0f;
  float bobHz_ = 1.0f;
  float bobPhase_ = 0.0f;
  float jumpEvery_ = 5.0f;  // seconds between jumps
  float jumpOffset_ = 0.0f;  // seconds into the cycle at start
};

}  // namespace rp
