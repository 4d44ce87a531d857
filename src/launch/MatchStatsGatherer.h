#pragma once
// Gathers a match's statistics (MatchStats.h) while it is played: the shots from the court
// players, where each came down from the shuttle's tally, every rally's length and score from
// the referee, and the experience of the match end. The headless runner, the match played in
// a window and a replay watched in a window all gather through it, so the STATS screen and
// --stats-json read figures made the same way.
#include <cstddef>

namespace rp {

class CourtPlayerCore;
class Points;
class ShotTally;
struct HitOutcome;
struct MatchStats;

class MatchStatsGatherer {
 public:
  explicit MatchStatsGatherer(MatchStats& stats) : stats_(&stats) {}

  // A court player's hit or serve.
  void Hit(const CourtPlayerCore& hitter, const HitOutcome& outcome);
  // Hears the tally's landings (the map).
  void Watch(ShotTally& tally);
  // Hears the referee's match end (the experience of a career match against the computer).
  // The gatherer must outlive the referee.
  void Watch(Points& points);
  // A rally was just scored: its shots, and the score it left (the finished game's score when
  // it ended a game).
  void RallyScored(const Points& points, int shots);
  // What became of each side's shots, from the tally (its own counts are their one source).
  void TakeSides(const ShotTally& tally);

 private:
  MatchStats* stats_;
  std::size_t gamesSeen_ = 0;
};

}  // namespace rp
