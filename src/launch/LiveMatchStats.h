#pragma once
// The statistics of a match played in a window, for STATS on the result panel: gathered as
// the match goes (MatchStatsGatherer, as a headless run and a replay gather them) and kept
// for the next main menu when the match is won.
#include <optional>
#include <string>

#include "launch/MatchStats.h"
#include "launch/MatchStatsGatherer.h"
#include "platform/core/Component.h"

namespace rp {

class Points;
class Scene;
class ShotTally;
struct DoublesMatch;
struct SinglesMatch;

struct LastMatchStats {
  // The last match won in a window, until the next one starts.
  static inline std::optional<MatchStats> figures;
  static inline std::string heading;  // "Red wins 1-0 (21-15)"
};

class LiveMatchStats : public Component {
 public:
  MatchStats stats;
  MatchStatsGatherer gatherer{stats};
  Points* points = nullptr;
  ShotTally* tally = nullptr;

  bool rallyScored = false;  // the referee gave a point since the last look

  void OnFrame() override;
  // Takes the rally the referee scored since the last look into the figures.
  void Observe();
};

// Hooks the gathering into a freshly built match scene.
void GatherLiveStats(Scene& scene, const SinglesMatch& match);
void GatherLiveStats(Scene& scene, const DoublesMatch& match);

}  // namespace rp
