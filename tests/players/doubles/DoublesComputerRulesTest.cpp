#include <gtest/gtest.h>

#include "players/doubles/DoublesPartners.h"
#include "players/doubles/DoublesProfiles.h"

using namespace rp;

TEST(DoublesComputerRules, WhoGoesForTheShuttle) {
  struct Case {
    const char* what;
    glm::vec3 own, partner;
    bool opponentsHitLast;
    int receiver;
    bool goes;
  };
  // Slot 2 (partner 4) against a Red aim point at (3, 0, 2).
  const Case cases[] = {
      {"nearer partner goes", {3.5f, 0, 1}, {6, 0, -1}, true, 0, true},
      {"farther partner stays", {6, 0, -1}, {3.5f, 0, 1}, true, 0, false},
      {"exact tie: neither goes", {3, 0, 4}, {3, 0, 0}, true, 0, false},
      {"own side hit last: nobody goes", {3.5f, 0, 1}, {6, 0, -1}, false, 0, false},
      {"the receiver goes even when farther", {6, 0, -1}, {3.5f, 0, 1}, true, 2, true},
      {"the receiver's partner stays even when nearer", {3.5f, 0, 1}, {6, 0, -1}, true, 4, false},
      {"the receiver goes before the serve is struck back", {6, 0, -1}, {3.5f, 0, 1}, false, 2, true},
  };
  for (const Case& c : cases) {
    const bool closer = ThisBotIsCloser(c.own, c.partner, 3.0f, 2.0f);
    EXPECT_EQ(GoesForShuttle(c.opponentsHitLast, closer, c.receiver, 2, 4), c.goes) << c.what;
    // The partner's view of the same moment: on a tie it stays too.
    const bool partnerCloser = ThisBotIsCloser(c.partner, c.own, 3.0f, 2.0f);
    if (c.receiver == 0 && c.opponentsHitLast) {
      EXPECT_FALSE(closer && partnerCloser) << c.what << ": both partners go";
    }
  }
}

TEST(DoublesComputerRules, CloserCountsTheBodiesHeight) {
  // Equal on the floor, but a jumping body is farther from the aim point on the floor.
  EXPECT_FALSE(ThisBotIsCloser({3, 0.8f, 1}, {3, 0, 3}, 3.0f, 2.0f));
  EXPECT_TRUE(ThisBotIsCloser({3, 0, 1}, {3, 0.8f, 3}, 3.0f, 2.0f));
}

TEST(DoublesComputerRules, StrengthRowsBySlot) {
  struct Row {
    const char* slot;
    const StrengthRules* rules;
    int level;
    float speed, inaccuracy, smash, swing, delay, regen;
  };
  const Row rows[] = {
      {"slot 2", &kDubP2Strength, 0, 1.6f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
      {"slot 2", &kDubP2Strength, 3, 3.25f, 0.34f, 1.45f, 0.15f, 0.3f, 1.3f},
      {"slot 2", &kDubP2Strength, 4, 3.8f, 0.12f, 1.5f, 0.2f, 0.4f, 1.4f},
      {"slot 2", &kDubP2Strength, 6, 4.9f, 0.05f, 1.5f, 0.3f, 0.4f, 1.5f},
      {"slot 4", &kDubP4Strength, 0, 1.8f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
      {"slot 4", &kDubP4Strength, 3, 3.45f, 0.28f, 1.225f, 0.18f, 0.3f, 1.3f},
      {"slot 4", &kDubP4Strength, 6, 5.1f, 0.05f, 1.45f, 0.36f, 0.4f, 1.5f},
      {"slot 3", &kDubP3Strength, 1, 3.025f, 0.34f, 1.02f, 0.005f, 0.01f, 1.1f},
      {"slot 3", &kDubP3Strength, 10, 3.25f, 0.25f, 1.2f, 0.05f, 0.1f, 1.5f},
      {"slot 3", &kDubP3Strength, 30, 3.75f, 0.05f, 1.6f, 0.15f, 0.3f, 1.5f},
  };
  for (const Row& r : rows) {
    const DoublesStrength s = StrengthAt(*r.rules, r.level);
    const std::string what = std::string(r.slot) + " at " + std::to_string(r.level);
    EXPECT_NEAR(s.stats.speed, r.speed, 1e-5f) << what;
    EXPECT_NEAR(s.stats.inaccuracy, r.inaccuracy, 1e-5f) << what;
    EXPECT_NEAR(s.stats.extraJumpPower, r.smash, 1e-5f) << what;
    EXPECT_NEAR(s.swingSpeed, r.swing, 1e-5f) << what;
    EXPECT_NEAR(s.botDelaySpeed, r.delay, 1e-5f) << what;
    EXPECT_NEAR(s.stats.energyRegen, r.regen, 1e-5f) << what;
  }
}

TEST(DoublesComputerRules, InputPlayersByModeTable) {
  struct Row {
    bool blueIsComputer;
    int inputs[4];
  };
  const Row rows[] = {{true, {0, 1, 1, 3}}, {false, {0, 1, 2, 3}}};
  for (const Row& r : rows)
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(DoublesInputPlayer(slot, r.blueIsComputer), r.inputs[slot - 1]) << "slot " << slot;
}
