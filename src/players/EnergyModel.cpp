/*
 * Pure functions over energy points: the caller keeps the energy, passes it in and stores what
 * comes back.
 */
#include "players/EnergyModel.h"

#include <algorithm>

namespace rp {

float Spend(float energy, float cost) { return std::max(0.0f, energy - cost); }

float HitCost(ShotKind shot, int strokeState) {
  return shot == ShotKind::Drive && strokeState == kOverhead ? kSmashCost : kHitCost;
}

float Regenerate(float energy, float energyMax, float energyRegen) {
  // At 99.98 of 100 with rate 1.25 the step of 0.0625 gives 100.0425, and then regeneration stops.
  if (energyMax > energy) energy += energyRegen * kRegenPerFrame;
  return energy;
}

float Recover(float energy, float energyMax, float amount) { return std::min(energyMax, energy + amount); }

EffectiveStats EnergyBand(float e, const BaseStats& b) {
  struct Band {
    float upTo, speed, inacc, jump;
  };
  // Limits must rise, since the first match wins: energy 25 takes the second row, so speed 3.1
  // becomes 2.635 and inaccuracy 0.3 becomes 0.45.
  static constexpr Band kBands[] = {
      {1.0f, 0.8f, 0.2f, 0.8f},
      {25.0f, 0.85f, 0.15f, 0.85f},
      {50.0f, 0.9f, 0.1f, 0.9f},
      {75.0f, 0.95f, 0.05f, 0.95f},
  };
  for (const Band& band : kBands)
    if (e <= band.upTo) return {b.speed * band.speed, b.inaccuracy + band.inacc, b.extraJumpPower * band.jump};
  return {b.speed, b.inaccuracy, b.extraJumpPower};
}

EnergyBarLook EnergyBar(float energy, float energyMax) {
  EnergyBarLook look;
  // Green follows absolute points, so it reaches 1 at 100 whatever the ceiling is.
  look.colour = {1.0f, energy * 0.01f, 0.0f, 1.0f};
  look.fill = energyMax > 0.0f ? energy / energyMax : 0.0f;
  return look;
}

}  // namespace rp
