/*
 * Translates events from players, shuttle tally and referee into MatchStats entries. Hits,
 * landings and the match end arrive as they happen, whereas RallyScored and TakeSides must be
 * called by the owner, the latter once the tally's counts are wanted.
 */
#include "launch/MatchStatsGatherer.h"

#include <variant>

#include <glm/glm.hpp>

#include "launch/MatchStats.h"
#include "launch/ShotTally.h"
#include "players/CourtPlayerCore.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {

void MatchStatsGatherer::Hit(const CourtPlayerCore& hitter, const HitOutcome& outcome) {
  stats_->Hit(hitter.profile().slot % 2 == 1 ? 1 : 2, hitter.currentShot, glm::length(outcome.velocity));
}

void MatchStatsGatherer::Watch(ShotTally& tally) {
  MatchStats* stats = stats_;
  // Captures the stats pointer, not the gatherer, so the MatchStats must live as long as the tally
  // can report. Assigning replaces any earlier landing handler.
  tally.onLanding = [stats](int side, ShotEnd end, const glm::vec3& where) {
    stats->landings.push_back({side, where.x, where.z, end});
  };
}

void MatchStatsGatherer::Watch(Points& points) {
  MatchStats* stats = stats_;
  points.Subscribe([stats](const RefereeEvent& event, const Points& referee) {
    const auto* won = std::get_if<MatchWon>(&event);
    if (!won || !BotMovementStatics::amIABot || PointsStatics::doublesOn) return;
    // The award rule of the match end (Progression.h), for the figures alone.
    const float base = (float(BotMovementStatics::difficultyLevel) + 1.0f) * 0.5f *
                       float(static_cast<long long>(referee.referee().pointsToWin()) * referee.referee().gamesToWin() +
                             2LL * won->gamesPlayed);
    stats->experienceGained = won->winner == Side::Red ? base : base / 4.0f;
  });
}

void MatchStatsGatherer::RallyScored(const Points& points, int shots) {
  // A rally that ended a game leaves the next game's 0-0 on the board: the course keeps the
  // score the game ended with.
  const std::vector<GameScore>& games = points.finishedGames();
  // A longer list of finished games than at the previous call means this rally ended one, so call
  // this once per rally, before the next is scored.
  const bool gameEnded = games.size() > gamesSeen_;
  gamesSeen_ = games.size();
  stats_->Rally(shots, gameEnded ? games.back().red : points.redScore(),
                gameEnded ? games.back().blue : points.blueScore(), gameEnded);
}

void MatchStatsGatherer::TakeSides(const ShotTally& tally) {
  stats_->side(1).shots = tally.side(1);
  stats_->side(2).shots = tally.side(2);
}

}  // namespace rp
