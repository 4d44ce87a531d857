/*
 * Wires statistics gathering into a match scene and publishes the result when the match is won.
 * Player hits feed the shuttle's tally and the gatherer, while a scored point only raises a flag
 * that the next frame turns into a finished rally. Winning the match takes in the last rally and
 * the per-side totals, then copies everything to LastMatchStats, which outlives the scene.
 */
#include "launch/LiveMatchStats.h"

#include <variant>

#include "launch/HeadlessMatch.h"
#include "launch/ShotTally.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "players/BotMovement.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayerMovement.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/SinglesMatchScene.h"
#include "scoring/Points.h"

namespace rp {
namespace {

LiveMatchStats& Hook(Scene& scene, Points* points, Object* shuttle) {
  LastMatchStats::figures.reset();
  auto& live = scene.CreateObject("LiveMatchStats").AddComponent<LiveMatchStats>();
  live.points = points;
  if (shuttle) {
    live.tally = &shuttle->AddComponent<ShotTally>();
    live.gatherer.Watch(*live.tally);
  }
  if (points) {
    live.gatherer.Watch(*points);
    LiveMatchStats* self = &live;
    // The experience figure reaches the copy made here only if the gatherer's own match-end
    // handler, subscribed just above, has already run.
    points->Subscribe([self](const RefereeEvent& event, const Points& referee) {
      if (std::holds_alternative<PointWon>(event)) self->rallyScored = true;
      const auto* won = std::get_if<MatchWon>(&event);
      if (!won) return;
      self->Observe();  // the winning rally, scored in this very frame
      if (self->tally) self->gatherer.TakeSides(*self->tally);
      LastMatchStats::figures = self->stats;
      std::vector<std::pair<int, int>> games;
      for (const GameScore& g : referee.finishedGames()) games.emplace_back(g.red, g.blue);
      LastMatchStats::heading = MatchResultText(won->winner == Side::Red, games);
    });
  }
  return live;
}

template <class Player>
void Observe(LiveMatchStats& live, Player* player) {
  if (!player) return;
  LiveMatchStats* self = &live;
  // Keeps an observer set earlier and calls it last, so hooking in here does not silence it.
  auto before = player->hitObserver;
  player->hitObserver = [self, before](const CourtPlayerCore& hitter, const HitOutcome& out) {
    // Odd slots are side 1 (Red) and even slots side 2, so doubles slots 1 and 3 count together.
    if (self->tally) self->tally->Hit(hitter.profile().slot % 2 == 1 ? 1 : 2);
    self->gatherer.Hit(hitter, out);
    if (before) before(hitter, out);
  };
}

}  // namespace

void LiveMatchStats::OnFrame() { Observe(); }

void LiveMatchStats::Observe() {
  if (!points || !rallyScored) return;
  // Clearing the flag first means a rally taken at the match win is not counted again by that
  // frame's OnFrame.
  rallyScored = false;
  // The length must be read before StartNextRally moves the tally on.
  gatherer.RallyScored(*points, tally ? tally->rallyShots() : 0);
  if (tally) tally->StartNextRally();
}

void GatherLiveStats(Scene& scene, const SinglesMatch& m) {
  LiveMatchStats& live = Hook(scene, m.points, m.shuttle);
  Observe(live, static_cast<CourtPlayerCore*>(m.slot1));
  Observe(live, static_cast<CourtPlayerCore*>(m.slot2));
}

void GatherLiveStats(Scene& scene, const DoublesMatch& m) {
  LiveMatchStats& live = Hook(scene, m.points, m.shuttle);
  for (DoublesPlayerCore* p : m.bySlot) Observe(live, static_cast<CourtPlayerCore*>(p));
}

}  // namespace rp
