/*
 * Draws a colour and a rhythm once at start, then works out each frame's height from the
 * spectator's age alone.
 */
#include "presentation/SpectatorJump.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/SpectatorColour.h"

namespace rp {

void SpectatorJump::OnStart() {
  colour_ = RandomSpectatorColour();
  if (auto* renderer = object().GetComponent<MeshRenderer>())
    renderer->colour = colour_;
  else
    Log::Debug("SpectatorJump: no renderer on " + object().name);
  seat_ = transform().localPosition();
  bobHz_ = Random::LooksRange(0.8f, 1.6f);
  bobPhase_ = Random::LooksRange(0.0f, 1.0f);
  jumpEvery_ = Random::LooksRange(3.0f, 8.0f);
  // Needs jumpEvery_ drawn first; a start somewhere within the cycle keeps the crowd from jumping
  // in step.
  jumpOffset_ = Random::LooksRange(0.0f, jumpEvery_);
}

float SpectatorJump::LiftAt(float seconds) const {
  constexpr float kTwoPi = 6.2831853f;
  // The sway never goes below the seat: 0..2 x kBobHeight.
  const float bob = kBobHeight * (1.0f - std::cos(kTwoPi * (bobHz_ * seconds + bobPhase_)));
  // With a cycle of 5 s and an offset of 4 s, the first full jump starts at 1 s.
  const float inCycle = std::fmod(seconds + jumpOffset_, jumpEvery_);
  float jump = 0.0f;
  if (inCycle < kJumpSeconds) {
    const float t = inCycle / kJumpSeconds;
    // 4t(1 - t) peaks at 1 when t is 0.5, so the top is kJumpHeight.
    jump = kJumpHeight * 4.0f * t * (1.0f - t);  // a parabola: up and down in kJumpSeconds
  }
  return bob + jump;
}

void SpectatorJump::OnFrame() {
  age_ += Time::deltaTime;
  // Set from the seat, not added to the current position, so the height cannot drift.
  transform().SetLocalPosition(seat_ + glm::vec3(0.0f, LiftAt(age_), 0.0f));
}

}  // namespace rp
