/*
 * Hooks the match's rally callback on construction to print each new rally once, and reads the
 * score only when a result is asked for.
 */
#include "launch/OnlineMatchLines.h"

#include <ostream>

#include "launch/HeadlessMatch.h"
#include "onlinematch/OnlineMatch.h"
#include "scoring/Points.h"

namespace rp {

OnlineMatchLines::OnlineMatchLines(online::OnlineMatch& match, const Points& points, std::ostream& out)
    : match_(match), points_(points), out_(out) {
  match_.onRally = [this](int rally) {
    // A rally at or below the highest number printed is dropped: after 5, calls for 4, 5 and 6
    // print only 6.
    if (rally <= rallies_) return;
    rallies_ = rally;
    out_ << RallyLine(rally, match_.lastRallyShots(), match_.lastRallySeconds(), points_, gamesSeen_) << "\n";
    out_.flush();
  };
}

OnlineMatchLines::~OnlineMatchLines() { Detach(); }

void OnlineMatchLines::Detach() {
  // Only the first call touches match_, so the destructor is harmless after an early Detach, even
  // if the match has gone.
  if (attached_) match_.onRally = nullptr;
  attached_ = false;
}

std::vector<std::pair<int, int>> OnlineMatchLines::Games() const {
  std::vector<std::pair<int, int>> games;
  for (const GameScore& game : points_.finishedGames()) games.emplace_back(game.red, game.blue);
  return games;
}

void OnlineMatchLines::PrintResult() {
  out_ << ResultLine(points_.redWonLast(), Games(), rallies_, match_.refereeSeconds()) << "\n";
  if (match_.disagreements() > 0) out_ << "disagreements with the referee: " << match_.disagreements() << "\n";
  out_.flush();
}

std::string OnlineMatchLines::ResultText() const { return MatchResultText(points_.redWonLast(), Games()); }

}  // namespace rp
