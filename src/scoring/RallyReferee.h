#pragma once
// The referee's rules as a plain value: the score, the games, the last game's winner, the
// doubles formations and every finished game. It knows no scene: it is told how a rally
// ended and answers with what happened, in order, as events. The scoring component applies
// them to the court and passes them on to whoever subscribed (labels, sounds, figures, the
// match-end policy, headless runs).
//
// Events of one rally, in this order:
//   PointWon        a side scored; carries the call (message and signal) and the new score
//   ServiceChange   who serves next; after a won game, the first server of the new game
//   GameWon         a side won the game; carries its final score and the games won so far
//   ServiceChange   (newGame) the new game at 0-0 and its first server
//   MatchWon        the game just won was the last one the match needed
// The scoring component adds one of its own: SaveFailed, when the match-end policy could not
// keep the match's progress (once the result has shown, kMatchResultSeconds after MatchWon).
// A rally with no winner (an out with no known last hitter) gives no event.
#include <optional>
#include <variant>
#include <vector>

#include "scoring/MatchResult.h"
#include "scoring/RallyRules.h"
#include "scoring/ServiceRules.h"
#include "scoring/Sides.h"

namespace rp {

struct PointWon {
  Side winner = Side::None;
  RallyCall call;
  int redScore = 0;
  int blueScore = 0;
};

struct ServiceChange {
  int server = 0;        // slot 1..4
  int servingScore = 0;  // the serving side's score; its parity picks the service court
  bool newGame = false;  // a game opens at 0-0
};

struct GameWon {
  Side winner = Side::None;
  GameScore score;  // the game's final score
  int redGames = 0;  // games won in this match, this one counted
  int blueGames = 0;
};

struct MatchWon {
  Side winner = Side::None;
  int gamesPlayed = 0;  // games finished in this match
};

struct SaveFailed {};

using RefereeEvent = std::variant<PointWon, ServiceChange, GameWon, MatchWon, SaveFailed>;
using RefereeEvents = std::vector<RefereeEvent>;

class RallyReferee {
 public:
  // `pointsToWin` and `gamesToWin` of 0 mean a match started without choosing its length:
  // 7 points, 1 game.
  RallyReferee(bool doubles, int pointsToWin, int gamesToWin);

  // A fresh match: no games won, no finished games. Games played and the last game's winner
  // are kept (they only go with the match end or a new scene). Opens the first game.
  RefereeEvents StartMatch();
  // A game at 0-0 with its first server (drawn by the engine's generator when the last
  // game's winner does not decide it).
  RefereeEvents StartGame();
  // The rally is over as `report` says; `server` is who served it (the court players' shared
  // value, which the scene may also set).
  RefereeEvents RallyEnded(const RallyReport& report, int server);
  // The match end has been handled: games played start again from 0.
  void MatchClosed() { gamesPlayed_ = 0; }

  int redScore() const { return redScore_; }
  int blueScore() const { return blueScore_; }
  int redGames() const { return redGames_; }
  int blueGames() const { return blueGames_; }
  int gamesPlayed() const { return gamesPlayed_; }
  int pointsToWin() const { return pointsToWin_; }
  int gamesToWin() const { return gamesToWin_; }
  Side lastGameWinner() const { return lastGameWinner_; }
  const std::vector<GameScore>& finishedGames() const { return finishedGames_; }

  // Doubles formations (see ServiceRules.h); the serve set-up writes them back.
  int redFormation() const { return p1LastSide_; }
  int blueFormation() const { return p2LastSide_; }
  void SetFormation(int red, int blue) {
    p1LastSide_ = red;
    p2LastSide_ = blue;
  }

 private:
  bool doubles_;
  int pointsToWin_;
  int gamesToWin_;
  int redScore_ = 0;
  int blueScore_ = 0;
  int redGames_ = 0;
  int blueGames_ = 0;
  int gamesPlayed_ = 0;
  Side lastGameWinner_ = Side::None;
  int p1LastSide_ = 0;
  int p2LastSide_ = 0;
  std::vector<GameScore> finishedGames_;
};

}  // namespace rp
