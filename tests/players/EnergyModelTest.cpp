/*
 * Checks the energy arithmetic as plain functions on numbers: what presses, hits and jumps cost,
 * what comes back, how the remaining energy weakens the base stats, and how the bar shows it.
 * There is no match or shared state, so a sequence is built by feeding one result into the next
 * call.
 */
#include <gtest/gtest.h>

#include "players/EnergyModel.h"

using namespace rp;

TEST(EnergyCosts, NeverBelowZeroAndChargedWhenEmpty) {
  struct Case {
    float energy, cost, expected;
  };
  // A cost above what is left ends at zero instead of being refused: 5 - 7 gives 0, while 13 - 12
  // leaves 1.
  const Case cases[] = {{100, kJumpCost, 93}, {5, kJumpCost, 0}, {0, kPressCost, 0},
                        {0.5f, kPressCost, 0}, {13, kSmashCost, 1}, {6, kHitCost, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Spend(c.energy, c.cost), c.expected) << c.energy << " - " << c.cost;
}

TEST(EnergyCosts, OnlyAnOverheadDriveIsASmash) {
  EXPECT_FLOAT_EQ(HitCost(ShotKind::Drive, kOverhead), 12.0f);
  for (int s : {kDriveZone, kLiftZone}) EXPECT_FLOAT_EQ(HitCost(ShotKind::Drive, s), 6.0f);
  for (ShotKind k : {ShotKind::Clear, ShotKind::Drop}) EXPECT_FLOAT_EQ(HitCost(k, kOverhead), 6.0f);
  // Press then hit from full: a smash leaves 87, a clear 93.
  EXPECT_FLOAT_EQ(Spend(Spend(100, kPressCost), HitCost(ShotKind::Drive, kOverhead)), 87.0f);
  EXPECT_FLOAT_EQ(Spend(Spend(100, kPressCost), HitCost(ShotKind::Clear, kOverhead)), 93.0f);
}

TEST(EnergyRegen, StopsAtTheCeilingAndMayPassItByOneStep) {
  float e = 99.99f;
  // Only the value before the step is compared with the ceiling. 99.99 is still below 100, so the
  // full step of 0.05 * 1.25 = 0.0625 is added and gives 100.0525; the next call changes nothing.
  e = Regenerate(e, 100, 1.25f);
  EXPECT_FLOAT_EQ(e, 99.99f + 0.0625f);
  EXPECT_FLOAT_EQ(Regenerate(e, 100, 1.25f), e);
  EXPECT_FLOAT_EQ(Regenerate(100, 100, 1.25f), 100);
  // 60 frames at 1.25 make 3.75 points.
  float f = 50;
  for (int i = 0; i < 60; ++i) f = Regenerate(f, 100, 1.25f);
  EXPECT_NEAR(f, 53.75f, 1e-3f);
  // Unlike the per-frame step, Recover cuts the result to the ceiling, even when the energy starts
  // slightly above it.
  EXPECT_FLOAT_EQ(Recover(100.04f, 100, 10), 100);
  EXPECT_FLOAT_EQ(Recover(40, 100, 75), 100);
  EXPECT_FLOAT_EQ(Recover(40, 100, 10), 50);
}

TEST(EnergyBands, EdgesAreAbsoluteEnergy) {
  const BaseStats base{3.0f, 0.2f, 1.2f};
  struct Case {
    float energy, speedFactor, inaccAdd, jumpFactor;
  };
  // Each edge belongs to the lower band: 25 gives a speed of 3.0 * 0.85 = 2.55, and 25.01 already
  // gives 2.7. The row with 100.06 is there because regeneration may end just above 100.
  const Case cases[] = {
      {0, 0.8f, 0.2f, 0.8f},      {1, 0.8f, 0.2f, 0.8f},      {1.01f, 0.85f, 0.15f, 0.85f},
      {25, 0.85f, 0.15f, 0.85f},  {25.01f, 0.9f, 0.1f, 0.9f}, {50, 0.9f, 0.1f, 0.9f},
      {50.5f, 0.95f, 0.05f, 0.95f}, {75, 0.95f, 0.05f, 0.95f}, {75.01f, 1, 0, 1},
      {100.06f, 1, 0, 1},
  };
  for (const Case& c : cases) {
    const EffectiveStats s = EnergyBand(c.energy, base);
    EXPECT_FLOAT_EQ(s.newSpd, 3.0f * c.speedFactor) << c.energy;
    EXPECT_FLOAT_EQ(s.newInacc, 0.2f + c.inaccAdd) << c.energy;
    EXPECT_FLOAT_EQ(s.newJump, 1.2f * c.jumpFactor) << c.energy;
  }
}

TEST(EnergyBar, RedToYellowAndFillOfTheCeiling) {
  struct Case {
    float energy, green, fill;
  };
  const Case cases[] = {{0, 0, 0}, {50, 0.5f, 0.5f}, {100, 1, 1}, {25, 0.25f, 0.25f}};
  for (const Case& c : cases) {
    const EnergyBarLook look = EnergyBar(c.energy, 100);
    EXPECT_FLOAT_EQ(look.colour.r, 1);
    EXPECT_FLOAT_EQ(look.colour.g, c.green);
    EXPECT_FLOAT_EQ(look.colour.b, 0);
    EXPECT_FLOAT_EQ(look.colour.a, 1);
    EXPECT_FLOAT_EQ(look.fill, c.fill);
  }
  EXPECT_FLOAT_EQ(EnergyBar(50, 0).fill, 0.0f) << "a zero ceiling must not divide by zero";
}
