/*
 * Keeps the score of a match and turns each finished rally into an ordered list of events. A
 * report goes to the rally rules for the winner and the call, then to the service rules for the
 * next server, and last to the game check, which may open a new game. Score, formation bits and
 * last winner stay in the members between calls, so the order of calls matters.
 */
#include "scoring/RallyReferee.h"

namespace rp {
namespace {

// A match started without choosing its length.
constexpr int kDefaultPointsToWin = 7;
constexpr int kDefaultGamesToWin = 1;

}  // namespace

RallyReferee::RallyReferee(bool doubles, int pointsToWin, int gamesToWin)
    : doubles_(doubles),
      pointsToWin_(pointsToWin == 0 ? kDefaultPointsToWin : pointsToWin),
      gamesToWin_(gamesToWin == 0 ? kDefaultGamesToWin : gamesToWin) {}

RefereeEvents RallyReferee::StartMatch() {
  redGames_ = 0;
  blueGames_ = 0;
  finishedGames_.clear();
  return StartGame();
}

RefereeEvents RallyReferee::StartGame() {
  redScore_ = 0;
  blueScore_ = 0;
  int server = 0;
  if (doubles_) {
    const DoublesService first = FirstDoublesService(lastGameWinner_);
    server = first.server;
    p1LastSide_ = first.p1LastSide;
    p2LastSide_ = first.p2LastSide;
  } else {
    server = FirstSinglesServer(lastGameWinner_);
  }
  return {ServiceChange{server, 0, true}};
}

RefereeEvents RallyReferee::RallyEnded(const RallyReport& report, int server) {
  RefereeEvents events;
  const Side winner = RallyWinner(report);
  // A winner of None matches no rule, so such a rally leaves here before any score or formation
  // changes.
  const auto call = CallForRally(report, winner);
  if (!call) return events;

  // A reference, so the increment changes the member and the service rules below see the raised
  // score.
  int& winnerScore = winner == Side::Red ? redScore_ : blueScore_;
  ++winnerScore;
  events.push_back(PointWon{winner, *call, redScore_, blueScore_});
  if (doubles_) {
    const DoublesService after = DoublesServiceAfterRally(winner, winnerScore, {server, p1LastSide_, p2LastSide_});
    p1LastSide_ = after.p1LastSide;
    p2LastSide_ = after.p2LastSide;
    events.push_back(ServiceChange{after.server, winnerScore, false});
  } else {
    events.push_back(ServiceChange{winner == Side::Red ? 1 : 2, winnerScore, false});
  }

  const Side gameWinner = GameWinner(redScore_, blueScore_, pointsToWin_);
  if (gameWinner == Side::None) return events;
  // Must be set before StartGame below, which reads it to choose the first server.
  lastGameWinner_ = gameWinner;
  finishedGames_.push_back({redScore_, blueScore_});
  int& gamesWon = gameWinner == Side::Red ? redGames_ : blueGames_;
  ++gamesWon;
  ++gamesPlayed_;
  events.push_back(GameWon{gameWinner, finishedGames_.back(), redGames_, blueGames_});
  // Kept in a bool because gamesWon refers to a counter that the reset below sets to 0.
  const bool matchWon = gamesWon == gamesToWin_;
  if (matchWon) {
    redGames_ = 0;
    blueGames_ = 0;
  }
  for (RefereeEvent& e : StartGame()) events.push_back(std::move(e));
  if (matchWon) events.push_back(MatchWon{gameWinner, gamesPlayed_});
  return events;
}

}  // namespace rp
