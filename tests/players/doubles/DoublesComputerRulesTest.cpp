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
    // The comparison is strict. From (3.5, 0, 1) the aim point is about 1.12 away and from (6, 0,
    // -1) about 4.24, so closer is true; in the tie row both are 2 away and it is false.
    const bool closer = ThisBotIsCloser(c.own, c.partner, 3.0f, 2.0f);
    EXPECT_EQ(GoesForShuttle(c.opponentsHitLast, closer, c.receiver, 2, 4), c.goes) << c.what;
    // The partner's view of the same moment: on a tie it stays too.
    const bool partnerCloser = ThisBotIsCloser(c.partner, c.own, 3.0f, 2.0f);
    // Receiver rows are left out because there the slot decides, not the distance. In the rest,
    // two true answers would send both partners after one shuttle.
    if (c.receiver == 0 && c.opponentsHitLast) {
      EXPECT_FALSE(closer && partnerCloser) << c.what << ": both partners go";
    }
  }
}

// Both bodies are 1 from the aim point along the floor; 0.8 of height stretches one distance to
// about 1.28, which settles it.
TEST(DoublesComputerRules, CloserCountsTheBodiesHeight) {
  // Equal on the floor, but a jumping body is farther from the aim point on the floor.
  EXPECT_FALSE(ThisBotIsCloser({3, 0.8f, 1}, {3, 0, 3}, 3.0f, 2.0f));
  EXPECT_TRUE(ThisBotIsCloser({3, 0, 1}, {3, 0.8f, 3}, 3.0f, 2.0f));
}

TEST(DoublesComputerRules, InputPlayersByModeTable) {
  struct Row {
    bool blueIsComputer;
    int inputs[4];
  };
  // Slot 3 is the one that changes: it shares input 1 with slot 2 when Blue is the computer's, and
  // moves to input 2 otherwise.
  const Row rows[] = {{true, {0, 1, 1, 3}}, {false, {0, 1, 2, 3}}};
  for (const Row& r : rows)
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(DoublesInputPlayer(slot, r.blueIsComputer), r.inputs[slot - 1]) << "slot " << slot;
}
