/*
 * Pins down where players stand for a serve and who serves next, in singles and doubles. The
 * doubles tests work with two functions: one turns a rally's winner, the winner's new score and
 * the old service into a server and two formation bits, and the other turns those bits and a score
 * into boxes, home markers and a receiver. Some tests chain the two, passing the bits from one to
 * the other as a match would. The bits carry each side's formation between rallies, so the tests
 * check them as closely as the positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"
#include "scoring/ServiceRules.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// The reset and the fixed seed run before every test of this fixture, so the tests that collect
// drawn servers do not depend on what ran earlier.
class ServiceRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Random::Seed(7);
  }
};

// Only odd or even matters: 0, 2 and 6 give boxes 1 and 2, while 1, 3 and 21 give boxes 0 and 3.
TEST_F(ServiceRules, SinglesSpotsFollowTheWinnersScoreParity) {
  struct Case {
    int score;
    int slot1Box;
    int slot2Box;
  };
  for (const Case& c : {Case{0, 1, 2}, Case{1, 0, 3}, Case{2, 1, 2}, Case{3, 0, 3}, Case{6, 1, 2}, Case{21, 0, 3}}) {
    SCOPED_TRACE(c.score);
    const SinglesServeSpots spots = SinglesSpotsForScore(c.score);
    EXPECT_EQ(spots.slot1Box, c.slot1Box);
    EXPECT_EQ(spots.slot2Box, c.slot2Box);
  }
}

// One row per case of the doubles serve: where each slot stands (service box index), where
// the home markers of slots 2, 3 and 4 go (service point index), the formation bits after
// the call, and the receiver.
struct DoublesCase {
  int server;
  bool odd;
  // Formation bit of the side that receives. The call must hand it back unchanged, whichever side
  // serves.
  int receivingBit;
  std::array<int, 4> box;  // slots 1..4
  // In the table a marker is 0 for a player in the serving or receiving box and 1 for the partner
  // in box 6 or 9.
  int home2, home3, home4;
  int p1After, p2After;
  int receiver;
};

void PrintTo(const DoublesCase& c, std::ostream* os) {
  *os << "server " << c.server << (c.odd ? " odd" : " even") << " receiving bit " << c.receivingBit;
}

// The server stands in box 5 (Red) or 8 (Blue) at an even score and in 4 or 7 at an odd one; the
// receiver takes the matching box opposite. A bit equal to the score's parity puts the side's
// lower slot there, otherwise the higher one. Server 1, odd, receiving bit 0: slot 1 is in 4 and
// slot 3 in 6; bit 0 differs from parity 1, so slot 4 is in 7 and receives.
const DoublesCase kDoublesCases[] = {
    {1, false, 0, {5, 8, 6, 9}, 0, 1, 1, 0, 0, 2},
    {1, false, 1, {5, 9, 6, 8}, 1, 1, 0, 0, 1, 4},
    {1, true, 0, {4, 9, 6, 7}, 1, 1, 0, 1, 0, 4},
    {1, true, 1, {4, 7, 6, 9}, 0, 1, 1, 1, 1, 2},
    {3, false, 0, {6, 8, 5, 9}, 0, 0, 1, 1, 0, 2},
    {3, false, 1, {6, 9, 5, 8}, 1, 0, 0, 1, 1, 4},
    {3, true, 0, {6, 9, 4, 7}, 1, 0, 0, 0, 0, 4},
    {3, true, 1, {6, 7, 4, 9}, 0, 0, 1, 0, 1, 2},
    {2, false, 0, {5, 8, 6, 9}, 0, 1, 1, 0, 0, 1},
    {2, false, 1, {6, 8, 5, 9}, 0, 0, 1, 1, 0, 3},
    {2, true, 0, {6, 7, 4, 9}, 0, 0, 1, 0, 1, 3},
    {2, true, 1, {4, 7, 6, 9}, 0, 1, 1, 1, 1, 1},
    {4, false, 0, {5, 9, 6, 8}, 1, 1, 0, 0, 1, 1},
    {4, false, 1, {6, 9, 5, 8}, 1, 0, 0, 1, 1, 3},
    {4, true, 0, {6, 9, 4, 7}, 1, 0, 0, 0, 0, 3},
    {4, true, 1, {4, 9, 6, 7}, 1, 1, 0, 1, 0, 1},
};

class DoublesServeCases : public ::testing::TestWithParam<DoublesCase> {
 protected:
  void SetUp() override { ResetRegisterForTests(); }
};

TEST_P(DoublesServeCases, PlacesEveryoneAndSetsBitsAndReceiver) {
  const DoublesCase& c = GetParam();
  const bool redServes = SideOfSlot(c.server) == Side::Red;
  // The serving side's bit goes in as the opposite of what the call must make of it.
  const int servingBitBefore = 1 - (redServes ? c.p1After : c.p2After);
  // The bits are passed by side, not by role, so the receiving bit goes in as p2 when Red serves
  // and as p1 when Blue does.
  const int p1Before = redServes ? servingBitBefore : c.receivingBit;
  const int p2Before = redServes ? c.receivingBit : servingBitBefore;
  // Two scores of the same parity must give the same layout, so a rule that only handles 0 and 1
  // fails here.
  for (int score : c.odd ? std::array{1, 13} : std::array{0, 20}) {
    SCOPED_TRACE(score);
    const auto layout = DoublesServeLayoutFor(c.server, score, p1Before, p2Before);
    ASSERT_TRUE(layout.has_value());
    // boxOfSlot is indexed by slot number, while the row's array starts at 0 for slot 1.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(layout->boxOfSlot[slot], c.box[slot - 1]) << "slot " << slot;
    // Slot 1 has no home marker to move, which the layout reports as -1.
    EXPECT_EQ(layout->homePointOfSlot[1], -1);
    EXPECT_EQ(layout->homePointOfSlot[2], c.home2);
    EXPECT_EQ(layout->homePointOfSlot[3], c.home3);
    EXPECT_EQ(layout->homePointOfSlot[4], c.home4);
    EXPECT_EQ(layout->p1LastSide, c.p1After);
    EXPECT_EQ(layout->p2LastSide, c.p2After);
    EXPECT_EQ(layout->receiver, c.receiver);
  }
}

INSTANTIATE_TEST_SUITE_P(SixteenCases, DoublesServeCases, ::testing::ValuesIn(kDoublesCases),
                         [](const auto& param) {
                           const DoublesCase& c = param.param;
                           return "Server" + std::to_string(c.server) + (c.odd ? "Odd" : "Even") + "Bit" +
                                  std::to_string(c.receivingBit);
                         });

TEST_F(ServiceRules, ServerOutsideTheSlotsMovesNobody) {
  // The values just below and above slots 1 to 4, and a negative one, must give no layout at all.
  for (int server : {0, 5, -1}) EXPECT_FALSE(DoublesServeLayoutFor(server, 0, 0, 0).has_value()) << server;
}

TEST_F(ServiceRules, ServingSideThatWinsKeepsServerAndSwapsCourts) {
  struct Case {
    Side winner;
    int server;
    int p1, p2;
    int p1After, p2After;
  };
  // Only the winner's bit flips. Red serving from slot 1 with bits 0 and 1 ends with 1 and 1,
  // which fits slot 1 serving at the odd score 3.
  for (const Case& c : {Case{Side::Red, 1, 0, 1, 1, 1}, Case{Side::Red, 3, 1, 0, 0, 0}, Case{Side::Blue, 2, 1, 0, 1, 1},
                        Case{Side::Blue, 4, 0, 1, 0, 0}}) {
    SCOPED_TRACE(c.server);
    const DoublesService after = DoublesServiceAfterRally(c.winner, 3, {c.server, c.p1, c.p2});
    EXPECT_EQ(after.server, c.server);
    EXPECT_EQ(after.p1LastSide, c.p1After);
    EXPECT_EQ(after.p2LastSide, c.p2After);
  }
}

TEST_F(ServiceRules, ServicePassesToThePlayerInTheCourtOfTheWinnersScore) {
  struct Case {
    Side winner;
    int formerServer;
    int winnerScore;
    int winnerBit;
    int newServer;
  };
  // The new server is the winner's lower slot when its bit equals the parity of its score, else
  // the higher slot. Red at 5 with bit 1 gives slot 1; with bit 0 it gives slot 3.
  for (const Case& c : {Case{Side::Red, 2, 4, 0, 1}, Case{Side::Red, 4, 4, 1, 3}, Case{Side::Red, 2, 5, 1, 1},
                        Case{Side::Red, 4, 5, 0, 3}, Case{Side::Blue, 1, 2, 0, 2}, Case{Side::Blue, 3, 2, 1, 4},
                        Case{Side::Blue, 1, 7, 1, 2}, Case{Side::Blue, 3, 7, 0, 4}}) {
    SCOPED_TRACE(::testing::Message() << "former server " << c.formerServer << " score " << c.winnerScore);
    const int p1 = c.winner == Side::Red ? c.winnerBit : 1;
    const int p2 = c.winner == Side::Blue ? c.winnerBit : 1;
    const DoublesService after = DoublesServiceAfterRally(c.winner, c.winnerScore, {c.formerServer, p1, p2});
    EXPECT_EQ(after.server, c.newServer);
    EXPECT_EQ(after.p1LastSide, p1) << "formations stay when the service changes hands";
    EXPECT_EQ(after.p2LastSide, p2);
  }
}

// Red served from slot 1 at 0-0 and won: slot 1 now serves from Red's odd court.
TEST_F(ServiceRules, RedServerWinsFirstRallyAndServesFromTheOddCourt) {
  const DoublesService after = DoublesServiceAfterRally(Side::Red, 1, {1, 0, 0});
  // The layout takes the bits as they are after the rally. The winner's bit is already 1, so the
  // layout must leave it at 1 and not flip it a second time.
  const auto layout = DoublesServeLayoutFor(after.server, 1, after.p1LastSide, after.p2LastSide);
  ASSERT_TRUE(layout);
  EXPECT_EQ(after.server, 1);
  EXPECT_EQ(layout->p1LastSide, 1);
  EXPECT_EQ(layout->boxOfSlot[1], 4);
  EXPECT_EQ(layout->boxOfSlot[3], 6);
}

// Blue served; Red won to 5 with formation 0: slot 3 takes the service from the odd court.
TEST_F(ServiceRules, RedTakesTheServiceAtAnOddScore) {
  const DoublesService after = DoublesServiceAfterRally(Side::Red, 5, {2, 0, 0});
  const auto layout = DoublesServeLayoutFor(after.server, 5, after.p1LastSide, after.p2LastSide);
  ASSERT_TRUE(layout);
  EXPECT_EQ(after.server, 3);
  EXPECT_EQ(layout->boxOfSlot[3], 4);
  EXPECT_EQ(layout->boxOfSlot[1], 6);
  EXPECT_EQ(layout->p1LastSide, 0);
}

TEST_F(ServiceRules, FirstSinglesServerFollowsTheLastGame) {
  EXPECT_EQ(FirstSinglesServer(Side::Red), 1);
  EXPECT_EQ(FirstSinglesServer(Side::Blue), 2);
  std::set<int> seen;
  // With no last winner the server is drawn, so many calls are needed to see both slots come up.
  for (int i = 0; i < 64; ++i) seen.insert(FirstSinglesServer(Side::None));
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(ServiceRules, FirstDoublesServerStartsInItsEvenCourt) {
  struct Case {
    Side lastWinner;
    std::set<int> servers;
  };
  // The last winner's side serves first from either of its slots; without a winner all four slots
  // must turn up within the 200 draws.
  for (const Case& c : {Case{Side::Red, {1, 3}}, Case{Side::Blue, {2, 4}}, Case{Side::None, {1, 2, 3, 4}}}) {
    std::set<int> seen;
    std::set<int> otherBits;
    for (int i = 0; i < 200; ++i) {
      const DoublesService first = FirstDoublesService(c.lastWinner);
      seen.insert(first.server);
      const bool red = SideOfSlot(first.server) == Side::Red;
      otherBits.insert(red ? first.p2LastSide : first.p1LastSide);
      const auto layout = DoublesServeLayoutFor(first.server, 0, first.p1LastSide, first.p2LastSide);
      ASSERT_TRUE(layout);
      // A new game starts at 0, an even score, so the server must be in box 5 or 8. Server 3
      // therefore needs Red's bit to be 1 already, as the next two checks confirm.
      EXPECT_EQ(layout->boxOfSlot[first.server], red ? 5 : 8) << "server " << first.server;
      EXPECT_EQ(layout->p1LastSide, first.p1LastSide) << "the drawn formation already fits the server";
      EXPECT_EQ(layout->p2LastSide, first.p2LastSide);
    }
    EXPECT_EQ(seen, c.servers);
    EXPECT_EQ(otherBits, (std::set<int>{0, 1})) << "the other side's formation is drawn";
  }
}

}  // namespace
