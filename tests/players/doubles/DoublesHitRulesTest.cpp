/*
 * Checks the doubles rules around a hit: who may strike, when the receiver is cleared, how hit
 * counts become a fault, and which formation entries the partners get. The rule functions take
 * plain values and return new ones, so no match has to be set up. The counter test chains its
 * steps and carries the result through RallyReport into RallyWinner and CallForRally.
 */
#include <gtest/gtest.h>

#include "players/doubles/DoublesHitRules.h"
#include "scoring/RallyRules.h"

using namespace rp;

TEST(DoublesHitRules, ReceiverAndLastHitterDecideWhoMayHit) {
  struct Case {
    const char* what;
    const char* lastHitter;
    const char* own;
    int receiver, partnerSlot;
    bool mayHit;
  };
  // A hit is refused when the player's own name is last or when the receiver is its partner's
  // slot. A partner's hit just before does not refuse it: Player3 may strike after Player1 in the
  // fifth row, and the side counters deal with that.
  const Case cases[] = {
      {"served by the opponents, no receiver", "Player2", "Player1", 0, 3, true},
      {"own name last: never twice in a row", "Player1", "Player1", 0, 3, false},
      {"the partner must return the serve", "Player2", "Player1", 3, 3, false},
      {"the player itself must return it", "Player2", "Player3", 3, 1, true},
      {"an opponent is the receiver (own serve in the air)", "Player1", "Player3", 2, 1, true},
      {"Blue partner is the receiver", "Player1", "Player2", 4, 4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(DoublesMayHit(c.lastHitter, c.own, c.receiver, c.partnerSlot), c.mayHit) << c.what;
}

// The arguments are the current receiver and the slot that hit; 0 means nobody in particular has
// to return the serve.
TEST(DoublesHitRules, OnlyTheReceiversOwnReturnClearsIt) {
  EXPECT_EQ(ReceiverAfterHit(3, 3), 0);
  EXPECT_EQ(ReceiverAfterHit(3, 1), 3);
  EXPECT_EQ(ReceiverAfterHit(4, 2), 4);
  EXPECT_EQ(ReceiverAfterHit(0, 2), 0);
}

// A rally's hits in order and the counters after each; two of a side in a row is the fault
// the referee gives to the other side.
TEST(DoublesHitRules, SideHitCountersAndTheDoubleHitFault) {
  struct Step {
    Side hitter;
    SideHitCounters after;
  };
  const Step rally[] = {
      {Side::Red, {1, 0}},   // serve by slot 1
      {Side::Blue, {0, 1}},  // return by slot 2 or 4
      {Side::Red, {1, 0}},
      {Side::Red, {2, 0}},   // slot 3 right after slot 1
  };
  SideHitCounters counters;
  for (const Step& s : rally) {
    // A hit adds one to its own side and zeroes the other, so each step must start from the
    // previous result: {0, 1}, then {1, 0}, then {2, 0}.
    counters = CountSideHit(s.hitter, counters);
    EXPECT_EQ(counters, s.after);
  }
  // With the three leading flags false, the Red count of 2 is what ends the rally.
  const RallyReport report{false, false, false, counters.redHits, counters.bluHits, "Player3"};
  EXPECT_TRUE(RallyEnded(report));
  EXPECT_EQ(RallyWinner(report), Side::Blue);
  const auto call = CallForRally(report, Side::Blue);
  // The call can be empty, so the test stops here rather than dereference it below.
  ASSERT_TRUE(call);
  EXPECT_EQ(call->message, "FAULT! Blue wins a point!");

  const SideHitCounters blueTwice = CountSideHit(Side::Blue, CountSideHit(Side::Blue, {}));
  const RallyReport blue{false, false, false, blueTwice.redHits, blueTwice.bluHits, "Player4"};
  EXPECT_EQ(RallyWinner(blue), Side::Red);
  EXPECT_EQ(CallForRally(blue, Side::Red)->message, "FAULT! Red wins a point!");
}

TEST(DoublesHitRules, AttackingShotsAreAllButClearAndLongServe) {
  EXPECT_FALSE(IsAttackingShot(ShotKind::Clear));
  EXPECT_FALSE(IsAttackingShot(ShotKind::LongServe));
  EXPECT_TRUE(IsAttackingShot(ShotKind::Drive));
  EXPECT_TRUE(IsAttackingShot(ShotKind::Drop));
  // The two serves differ: a short one counts as attacking, a long one goes with the clear.
  EXPECT_TRUE(IsAttackingShot(ShotKind::ShortServe));
}

TEST(DoublesHitRules, FormationSpotsAfterAttacksAndClears) {
  struct Case {
    const char* what;
    Side side;
    bool attacking;
    glm::vec3 hitter, partner;
    FormationEntries expected;
  };
  // After an attack the partner nearer the net gets entry 0 and the other entry 1; after a clear
  // they split into 2 and 3 by z, with the sides swapped between Red and Blue. Ties follow one
  // comparison for both halves: equal x counts as the hitter having the larger x, so a Red hitter
  // gets 0 and a Blue one 1, and equal z counts as the hitter being on -z.
  const Case cases[] = {
      // Red half: larger x is nearer the net.
      {"Red attack, hitter at the back", Side::Red, true, {-6, 0, 0}, {-3, 0, 0}, {1, 0}},
      {"Red attack, hitter at the net", Side::Red, true, {-2, 0, 0}, {-5, 0, 0}, {0, 1}},
      {"Red attack, equal x", Side::Red, true, {-4, 0, 1}, {-4, 0, -1}, {0, 1}},
      {"Red clear, hitter on +z", Side::Red, false, {-4, 0, 2}, {-4, 0, -2}, {3, 2}},
      {"Red clear, hitter on -z", Side::Red, false, {-4, 0, -2}, {-4, 0, 2}, {2, 3}},
      {"Red clear, equal z", Side::Red, false, {-3, 0, 0}, {-6, 0, 0}, {2, 3}},
      // Blue half: smaller x is nearer the net.
      {"Blue attack, hitter at the net", Side::Blue, true, {2, 0, 0}, {6, 0, 0}, {0, 1}},
      {"Blue attack, hitter at the back", Side::Blue, true, {6, 0, 0}, {2, 0, 0}, {1, 0}},
      {"Blue attack, equal x", Side::Blue, true, {4, 0, 1}, {4, 0, -1}, {1, 0}},
      {"Blue clear, hitter on +z", Side::Blue, false, {4, 0, 2}, {4, 0, -2}, {2, 3}},
      {"Blue clear, hitter on -z", Side::Blue, false, {4, 0, -2}, {4, 0, 2}, {3, 2}},
      {"Blue clear, equal z", Side::Blue, false, {3, 0, 0}, {6, 0, 0}, {3, 2}},
  };
  for (const Case& c : cases) {
    const FormationEntries e = FormationAfterHit(c.side, c.attacking, c.hitter, c.partner);
    EXPECT_EQ(e.hitter, c.expected.hitter) << c.what;
    EXPECT_EQ(e.partner, c.expected.partner) << c.what;
  }
}
