/*
 * Feeds rally reports straight into RallyReferee, with no scene or frames, and checks the list of
 * events it returns. The referee is told the current server with each report and names the next
 * one in a ServiceChange, so the caller has to carry that slot from rally to rally, as LastRally
 * does. EventLine turns events into short texts, which lets a table row state a whole expected
 * sequence, including its order. The other tests check single reports, the default match length
 * and what a fresh match keeps.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Random.h"
#include "scoring/RallyReferee.h"

using namespace rp;

namespace {

// Side::None becomes '-', so an event without a winner shows up in a comparison instead of passing
// for a side.
char Letter(Side side) { return side == Side::Red ? 'R' : side == Side::Blue ? 'B' : '-'; }

// One line per event: "P R 1-0" point, "S R 1" service (the server's side and the serving
// side's score), "N B" a new game and its first server's side, "G R 7-5 1-0" game with its
// score and the games won, "M R 2" match with the games played.
struct EventLine {
  std::string operator()(const PointWon& e) const {
    return std::string("P ") + Letter(e.winner) + " " + std::to_string(e.redScore) + "-" + std::to_string(e.blueScore);
  }
  std::string operator()(const ServiceChange& e) const {
    // A service that opens a new game gets its own letter and no score, which sets it apart from
    // the service after a point in the same list.
    if (e.newGame) return std::string("N ") + Letter(SideOfSlot(e.server));
    return std::string("S ") + Letter(SideOfSlot(e.server)) + " " + std::to_string(e.servingScore);
  }
  std::string operator()(const GameWon& e) const {
    return std::string("G ") + Letter(e.winner) + " " + std::to_string(e.score.red) + "-" + std::to_string(e.score.blue) +
           " " + std::to_string(e.redGames) + "-" + std::to_string(e.blueGames);
  }
  std::string operator()(const MatchWon& e) const {
    return std::string("M ") + Letter(e.winner) + " " + std::to_string(e.gamesPlayed);
  }
  // No sequence here expects this line, but std::visit needs an overload for each alternative of
  // the event variant.
  std::string operator()(const SaveFailed&) const { return "not saved"; }
};

// landedIn means Blue's half, so it scores for Red, and landedIn2 the reverse. The hitter is set
// to a player of the winning side.
RallyReport LandingFor(Side winner) {
  return winner == Side::Red ? RallyReport{.landedIn = true, .lastHitter = "Player1"}
                             : RallyReport{.landedIn2 = true, .lastHitter = "Player2"};
}

// Plays `rallies` ('R' or 'B' wins each), keeping the events of the last one only.
std::vector<std::string> LastRally(RallyReferee& referee, const std::string& rallies, int server) {
  std::vector<std::string> lines;
  for (char c : rallies) {
    // Cleared before each rally, so only the last one's events remain, while the referee keeps the
    // score of them all.
    lines.clear();
    for (const RefereeEvent& e : referee.RallyEnded(LandingFor(c == 'R' ? Side::Red : Side::Blue), server)) {
      // A rally that ends a game holds two service changes. The later one, for the new game,
      // overwrites the first and is passed with the next report.
      if (const auto* s = std::get_if<ServiceChange>(&e)) server = s->server;
      lines.push_back(std::visit(EventLine{}, e));
    }
  }
  return lines;
}

// Alternating pairs reach a level score without a lead of two: six times "RB" gives 6-6, so no
// game to 7 ends on the way.
std::string Repeat(const std::string& pair, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += pair;
  return s;
}

// The four numbers are the referee's state after the last event, not the score of the game just
// finished. A won game reads 0-0 again, and a won match has its games cleared too.
struct SequenceCase {
  const char* what;
  bool doubles;
  int points, games;
  std::string rallies;
  std::vector<std::string> lastRally;
  int redScore, blueScore, redGames, blueGames;
};

// In the row "BBR", Blue leads 2-0 and Red then scores: "P R 1-2", and "S R 1" because Red now
// serves with 1 point. When a game ends the match, "N" for the next game still comes before "M".
const SequenceCase kSequences[] = {
    {"a point and the service to the winner", false, 7, 1, "B", {"P B 0-1", "S B 1"}, 0, 1, 0, 0},
    {"the service follows the winner's score", false, 7, 1, "BBR", {"P R 1-2", "S R 1"}, 1, 2, 0, 0},
    {"7-6 goes on", false, 7, 1, Repeat("RB", 6) + "R", {"P R 7-6", "S R 7"}, 7, 6, 0, 0},
    {"8-6 wins the game and the match",
     false, 7, 1, Repeat("RB", 6) + "RR",
     {"P R 8-6", "S R 8", "G R 8-6 1-0", "N R", "M R 1"}, 0, 0, 0, 0},
    {"7-5 wins", false, 7, 1, Repeat("RB", 5) + "RR", {"P R 7-5", "S R 7", "G R 7-5 1-0", "N R", "M R 1"}, 0, 0, 0, 0},
    {"deuce at 20-20: 21-20 goes on", false, 21, 1, Repeat("RB", 20) + "B", {"P B 20-21", "S B 21"}, 20, 21, 0, 0},
    {"won by two after 20-20", false, 21, 1, Repeat("RB", 20) + "BB",
     {"P B 20-22", "S B 22", "G B 20-22 0-1", "N B", "M B 1"}, 0, 0, 0, 0},
    {"no cap: 30-29 goes on", false, 21, 1, Repeat("RB", 29) + "R", {"P R 30-29", "S R 30"}, 30, 29, 0, 0},
    {"no cap: 35-33 wins", false, 21, 1, Repeat("RB", 33) + "RR",
     {"P R 35-33", "S R 35", "G R 35-33 1-0", "N R", "M R 1"}, 0, 0, 0, 0},
    {"a first game of two opens the next", false, 7, 2, std::string(7, 'B'),
     {"P B 0-7", "S B 7", "G B 0-7 0-1", "N B"}, 0, 0, 0, 1},
    {"the third game ends the match", false, 7, 2, std::string(7, 'B') + std::string(14, 'R'),
     {"P R 7-0", "S R 7", "G R 7-0 2-1", "N R", "M R 3"}, 0, 0, 0, 0},
    {"doubles: the game's winner serves the next", true, 7, 2, std::string(7, 'R'),
     {"P R 7-0", "S R 7", "G R 7-0 1-0", "N R"}, 0, 0, 1, 0},
};

class RallyRefereeSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RallyRefereeSequence, EventsOfTheLastRally) {
  const SequenceCase& c = GetParam();
  // The opening server is drawn at random, and a fixed seed makes the draw repeat from run to run.
  Random::Seed(3);
  RallyReferee referee(c.doubles, c.points, c.games);
  // The opening service is the first event of StartMatch. Both at and std::get throw if it is
  // missing or of another kind, which fails the test here.
  const int server = std::get<ServiceChange>(referee.StartMatch().at(0)).server;
  EXPECT_EQ(LastRally(referee, c.rallies, server), c.lastRally);
  EXPECT_EQ(referee.redScore(), c.redScore);
  EXPECT_EQ(referee.blueScore(), c.blueScore);
  EXPECT_EQ(referee.redGames(), c.redGames);
  EXPECT_EQ(referee.blueGames(), c.blueGames);
}

// Characters not allowed in test names become underscores, so "7-5 wins" is listed as "7_5_wins".
// The descriptions must stay distinct after that change.
INSTANTIATE_TEST_SUITE_P(Sequences, RallyRefereeSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& param) {
                           std::string name;
                           for (char ch : std::string(param.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// A report that names no winner (out with no known last hitter) changes nothing.
TEST(RallyReferee, AnOutWithNoKnownHitterGivesNoEvent) {
  RallyReferee referee(false, 7, 1);
  referee.StartMatch();
  EXPECT_TRUE(referee.RallyEnded({.landedOut = true, .lastHitter = ""}, 1).empty());
  EXPECT_EQ(referee.redScore() + referee.blueScore(), 0);
}

// Doubles: Red's double hit gives Blue the point, and the service passes to a Blue slot.
TEST(RallyReferee, ADoublesFaultPassesTheService) {
  Random::Seed(4);
  RallyReferee referee(true, 7, 1);
  const auto opening = referee.StartMatch();
  // The sizes are asserted before the lists are indexed, here and for the rally's events below.
  ASSERT_EQ(opening.size(), 1u);
  const int server = std::get<ServiceChange>(opening[0]).server;
  const auto events = referee.RallyEnded({.redHits = 2, .lastHitter = "Player3"}, server);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<PointWon>(events[0]).call.message, "FAULT! Blue wins a point!");
  EXPECT_EQ(SideOfSlot(std::get<ServiceChange>(events[1]).server), Side::Blue);
}

// The match length defaults when none was chosen, and a fresh match keeps the games played.
TEST(RallyReferee, DefaultsAndAFreshMatch) {
  // Zero stands for a length that was not chosen and gives 7 points and 1 game.
  RallyReferee referee(false, 0, 0);
  EXPECT_EQ(referee.pointsToWin(), 7);
  EXPECT_EQ(referee.gamesToWin(), 1);
  const int server = std::get<ServiceChange>(referee.StartMatch().at(0)).server;
  // Seven points for Red win the only game 7-0 and so the match, leaving one game played and Red
  // as its winner.
  LastRally(referee, std::string(7, 'R'), server);
  EXPECT_EQ(referee.gamesPlayed(), 1);
  EXPECT_EQ(referee.lastGameWinner(), Side::Red);
  const auto opening = referee.StartMatch();
  EXPECT_EQ(std::get<ServiceChange>(opening[0]).server, 1) << "last game's winner serves first";
  EXPECT_EQ(referee.gamesPlayed(), 1);
  // The list of final scores starts empty in a new match, while the count of games played stays at
  // 1 until MatchClosed sets it to 0.
  EXPECT_TRUE(referee.finishedGames().empty());
  referee.MatchClosed();
  EXPECT_EQ(referee.gamesPlayed(), 0);
}

}  // namespace
