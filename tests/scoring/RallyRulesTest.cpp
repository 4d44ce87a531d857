/*
 * Checks the scoring rules as plain functions, with no referee state or scene. Rally cases go from
 * a report to the winner and on to the umpire's call, and game cases go from a score and a target
 * to a winner. The remaining checks fix the exact texts and the signal for each side.
 */
#include <gtest/gtest.h>

#include "scoring/RallyRules.h"

using namespace rp;

namespace {

// A rally report with the winner, message and signal expected from it. Where message is null,
// signal is not compared.
struct RallyCase {
  const char* what;
  RallyReport report;
  Side winner;
  const char* message;  // nullptr: no call
  RefereeSignal signal;
};

const RallyCase kRallies[] = {
    {"in Blue's court", {.landedIn = true, .lastHitter = "Player1"}, Side::Red, "IN! Red wins a point!",
     RefereeSignal::Right},
    {"in Red's court", {.landedIn2 = true, .lastHitter = "Player2"}, Side::Blue, "IN! Blue wins a point!",
     RefereeSignal::Left},
    {"out by Red", {.landedOut = true, .lastHitter = "Player3"}, Side::Blue, "OUT! Blue wins a point!",
     RefereeSignal::Left},
    {"out by Blue", {.landedOut = true, .lastHitter = "Player4"}, Side::Red, "OUT! Red wins a point!",
     RefereeSignal::Right},
    {"Red double hit", {.redHits = 2, .lastHitter = "Player3"}, Side::Blue, "FAULT! Blue wins a point!",
     RefereeSignal::Left},
    {"Blue double hit", {.bluHits = 3, .lastHitter = "Player2"}, Side::Red, "FAULT! Red wins a point!",
     RefereeSignal::Right},
    // A Blue double hit and a landing in Red's half seen together: the fault is checked
    // first, and the call names the side that scored.
    {"Blue fault and in Red's court", {.landedIn2 = true, .bluHits = 2, .lastHitter = "Player4"}, Side::Red,
     "FAULT! Red wins a point!", RefereeSignal::Right},
    {"out with nobody hitting", {.landedOut = true, .lastHitter = ""}, Side::None, nullptr, RefereeSignal::Left},
    {"rally goes on", {.redHits = 1, .bluHits = 1, .lastHitter = "Player1"}, Side::None, nullptr, RefereeSignal::Left},
};

TEST(RallyRules, WinnerAndCall) {
  for (const RallyCase& c : kRallies) {
    SCOPED_TRACE(c.what);
    // The computed winner, not the expected one, is passed on to CallForRally, so the call is
    // checked on the same path that a judged rally takes.
    const Side winner = RallyWinner(c.report);
    EXPECT_EQ(winner, c.winner);
    const auto call = CallForRally(c.report, winner);
    // No winner means no call at all, and the continue keeps the empty optional from being read
    // below.
    if (!c.message) {
      EXPECT_FALSE(call.has_value());
      continue;
    }
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->message, c.message);
    EXPECT_EQ(call->signal, c.signal);
  }
}

TEST(RallyRules, GameIsWonByTwoWithoutCap) {
  struct Case {
    int red, blue, to;
    Side winner;
  };
  // Both conditions are needed: 7-6 reaches 7 with a lead of one and goes on, while 8-6 wins. The
  // same holds for Blue, where 6-7 goes on and 6-8 wins, and 35-33 to 21 shows that a long game
  // has no cap.
  for (const Case& c : {Case{7, 5, 7, Side::Red}, Case{7, 6, 7, Side::None}, Case{8, 6, 7, Side::Red},
                        Case{6, 8, 7, Side::Blue}, Case{6, 7, 7, Side::None}, Case{29, 27, 21, Side::Red},
                        Case{35, 33, 21, Side::Red}, Case{20, 22, 21, Side::Blue}, Case{21, 20, 21, Side::None},
                        Case{10, 12, 11, Side::Blue}}) {
    EXPECT_EQ(GameWinner(c.red, c.blue, c.to), c.winner) << c.red << "-" << c.blue << " to " << c.to;
  }
}

TEST(RallyRules, LabelsAndMessages) {
  // Players see these texts on the scoreboard, so the wording is compared in full, including a
  // zero and a two-digit score.
  EXPECT_EQ(RedScoreLabel(0), "Red: 0");
  EXPECT_EQ(BlueScoreLabel(27), "Blue: 27");
  EXPECT_EQ(GameWonMessage(Side::Blue), "Blue wins this game!");
  EXPECT_EQ(MatchWonMessage(Side::Red), "Red wins this match!");
  EXPECT_EQ(SignalFor(Side::Red), RefereeSignal::Right);
  EXPECT_EQ(SignalFor(Side::Blue), RefereeSignal::Left);
}

}  // namespace
