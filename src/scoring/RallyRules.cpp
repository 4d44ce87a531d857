/*
 * Decides from a rally report who scored, what is called and whether a game is won, with functions
 * that keep no state. RallyWinner picks the side first; CallForRally then looks through a table
 * for a rule that fits both that side and the report. The remaining functions turn a side or a
 * score into a signal or text.
 */
#include "scoring/RallyRules.h"

#include <array>

namespace rp {
namespace {

// The test looks at the report alone, so a rule can hold while its side did not get the point; the
// lookup checks both fields.
struct CallRule {
  bool (*holds)(const RallyReport&);
  Side winner;
  RallyCall call;
};

// In the order the referee checks them.
const std::array<CallRule, 6> kCallRules{{
    {[](const RallyReport& r) { return r.landedIn; }, Side::Red, {"IN! Red wins a point!", RefereeSignal::Right}},
    {[](const RallyReport& r) { return r.landedIn2; }, Side::Blue, {"IN! Blue wins a point!", RefereeSignal::Left}},
    {[](const RallyReport& r) { return r.landedOut && SideOfHitter(r.lastHitter) == Side::Red; },
     Side::Blue,
     {"OUT! Blue wins a point!", RefereeSignal::Left}},
    {[](const RallyReport& r) { return r.landedOut && SideOfHitter(r.lastHitter) == Side::Blue; },
     Side::Red,
     {"OUT! Red wins a point!", RefereeSignal::Right}},
    {[](const RallyReport& r) { return r.redHits >= 2; },
     Side::Blue,
     {"FAULT! Blue wins a point!", RefereeSignal::Left}},
    {[](const RallyReport& r) { return r.bluHits >= 2; },
     Side::Red,
     {"FAULT! Red wins a point!", RefereeSignal::Right}},
}};

}  // namespace

bool RallyEnded(const RallyReport& report) {
  return report.landedIn || report.landedIn2 || report.landedOut || report.redHits >= 2 || report.bluHits >= 2;
}

Side RallyWinner(const RallyReport& report) {
  // Order settles reports that hold together: landedIn with redHits at 2 gives Red the point,
  // because this line runs before the double-hit test against Red.
  if (report.landedIn || report.bluHits >= 2) return Side::Red;
  if (report.landedIn2 || report.redHits >= 2) return Side::Blue;
  if (report.landedOut) {
    switch (SideOfHitter(report.lastHitter)) {
      case Side::Red:
        return Side::Blue;
      case Side::Blue:
        return Side::Red;
      // An unknown hitter leaves the switch and reaches the None below.
      case Side::None:
        break;
    }
  }
  return Side::None;
}

// Two reports can hold at once (a double hit and a landing in one step); the call always
// names the side that got the point, so the text, the signal and the service agree.
std::optional<RallyCall> CallForRally(const RallyReport& report, Side winner) {
  // With landedIn2 set and bluHits at 2, the winner is Red: the "IN! Blue" rule holds but is
  // passed over, and the last rule gives the fault call for Red.
  for (const CallRule& rule : kCallRules)
    if (rule.winner == winner && rule.holds(report)) return rule.call;
  return std::nullopt;
}

RefereeSignal SignalFor(Side winner) { return winner == Side::Red ? RefereeSignal::Right : RefereeSignal::Left; }

Side GameWinner(int redScore, int blueScore, int pointsToWin) {
  // With 7 points to win, 7-6 goes on and 8-6 ends the game for Red.
  if (redScore >= pointsToWin && redScore - blueScore >= 2) return Side::Red;
  if (blueScore >= pointsToWin && blueScore - redScore >= 2) return Side::Blue;
  return Side::None;
}

// Expects a real winner, since None would get the Blue text.
std::string_view GameWonMessage(Side winner) {
  return winner == Side::Red ? "Red wins this game!" : "Blue wins this game!";
}

std::string_view MatchWonMessage(Side winner) {
  return winner == Side::Red ? "Red wins this match!" : "Blue wins this match!";
}

std::string RedScoreLabel(int score) { return "Red: " + std::to_string(score); }
std::string BlueScoreLabel(int score) { return "Blue: " + std::to_string(score); }

}  // namespace rp
