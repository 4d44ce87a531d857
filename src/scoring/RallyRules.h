#pragma once
// The referee's rules without the referee: who won a rally, what is called, when a game is
// won, and the score labels.
#include <optional>
#include <string>
#include <string_view>

#include "scoring/Sides.h"

namespace rp {

// What the shuttle and the court players reported during the rally.
struct RallyReport {
  bool landedIn = false;   // Blue's court or a Blue body
  bool landedIn2 = false;  // Red's court or a Red body
  bool landedOut = false;
  int redHits = 0;  // consecutive hits of a side; two in a row is a fault (doubles)
  int bluHits = 0;
  std::string_view lastHitter;
};

// The rally is over: a landing or a double hit was reported.
bool RallyEnded(const RallyReport& report);

// The side that scores, checked in this order: a landing in Blue's half or a Blue double
// hit; a landing in Red's half or a Red double hit; out, against the last hitter's side.
// None while the rally goes on, and for an out with no known last hitter.
Side RallyWinner(const RallyReport& report);

enum class RefereeSignal { Left, Right };

struct RallyCall {
  std::string_view message;
  RefereeSignal signal;
};

// The call for the winner: the first of in, out and fault that both holds and gives the
// point to `winner`. None when `winner` is None.
std::optional<RallyCall> CallForRally(const RallyReport& report, Side winner);

// Right for Red, left for Blue: the referee points at the side that scored.
RefereeSignal SignalFor(Side winner);

// First to `pointsToWin` with a lead of two; no cap. None while the game goes on.
Side GameWinner(int redScore, int blueScore, int pointsToWin);

std::string_view GameWonMessage(Side winner);
std::string_view MatchWonMessage(Side winner);
// Shown after the match result when the match's progress could not be written to disk.
inline constexpr std::string_view kProgressNotSavedMessage = "Progress NOT saved!";

std::string RedScoreLabel(int score);   // "Red: 5"
std::string BlueScoreLabel(int score);  // "Blue: 3"

}  // namespace rp
