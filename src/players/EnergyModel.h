#pragma once
// Energy rules shared by every court player: what jumps, presses and hits cost, how energy
// flows back during a live rally, and the bands that make a tired player slower, weaker and
// less accurate. Energy is in points (the budget's ceiling is 100 unless a class says
// otherwise); the band limits are absolute points, not fractions of the ceiling.
#include <glm/glm.hpp>

#include "players/Shot.h"

namespace rp {

inline constexpr float kJumpCost = 7.0f;
inline constexpr float kPressCost = 1.0f;
inline constexpr float kHitCost = 6.0f;
inline constexpr float kSmashCost = 12.0f;
// Energy per frame of live rally, times the player's regeneration rate.
inline constexpr float kRegenPerFrame = 0.05f;

// Energy after paying `cost`; never below 0, and charged even when already empty.
float Spend(float energy, float cost);
// Cost of a rally hit: a smash (drive from the overhead zone) costs double.
float HitCost(ShotKind shot, int strokeState);
// One frame of regeneration: adds energyRegen × 0.05 while below the ceiling. The last step
// may pass the ceiling by less than one step; that is intended.
float Regenerate(float energy, float energyMax, float energyRegen);
// Between rallies and games: the smaller of the ceiling and energy + amount.
float Recover(float energy, float energyMax, float amount);

struct BaseStats {
  float speed = 0.0f;           // running speed (units/s)
  float inaccuracy = 0.0f;      // scales the aim error
  float extraJumpPower = 0.0f;  // smash power
};
struct EffectiveStats {
  float newSpd = 0.0f;
  float newInacc = 0.0f;
  float newJump = 0.0f;
};
// The band of energy e sets the effective stats: e <= 1, <= 25, <= 50, <= 75, above.
EffectiveStats EnergyBand(float energy, const BaseStats& base);

// The on-screen bar: red when empty, yellow when full.
struct EnergyBarLook {
  glm::vec4 colour{1.0f, 0.0f, 0.0f, 1.0f};
  float fill = 0.0f;  // 0..1 of the ceiling
};
EnergyBarLook EnergyBar(float energy, float energyMax);

}  // namespace rp
