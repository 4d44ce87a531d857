// Balance figures of doubles with a computer partner: the autopilot on slot 1 and the Red
// computer partner (slot 3) against the two Blue computer players, in headless matches run
// exactly as `rallypoint --headless --autopilot --match doubles --doubles-mode partner` runs
// them, at every doubles strength.
//   doubles_balance [matches per strength] [points per game] [v: list how rallies end]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "launch/HeadlessMatch.h"
#include "players/ShotModel.h"
#include "scenes/DoublesMatchScene.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "ShotJudge.h"

using namespace rp;
using rp::bench::ShotJudge;

namespace {

constexpr float kDoublesSideLine = 4.07f;

struct StrengthFigures {
  std::map<std::string, int> endings;  // "side shot -> tag", counted
  int matches = 0, finished = 0, rallies = 0, redRallies = 0, shots = 0;
  int sideShots[3] = {0, 0, 0}, sideIn[3] = {0, 0, 0};
  int hitsBySlot[5] = {0, 0, 0, 0, 0};  // rally hits and serves
  int faultsBySlot[5] = {0, 0, 0, 0, 0};  // double-hit faults, by the slot whose hit made it
  double simulated = 0.0, wall = 0.0;
};

StrengthFigures PlayStrength(int level, int matches, int points) {
  StrengthFigures f;
  for (int m = 0; m < matches; ++m) {
    ResetRegisterForTests();
    ShotJudge* judge = nullptr;
    MatchObserver observer;
    observer.onDoublesSceneBuilt = [&](Scene&, const DoublesMatch& match) {
      judge = &match.shuttle->AddComponent<ShotJudge>();
      judge->sideLine = kDoublesSideLine;
      judge->failures = &f.endings;
    };
    observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
      const int slot = hitter.profile().slot;
      ++f.hitsBySlot[slot];
      judge->Hit(slot % 2 == 1 ? 1 : 2, std::string(ShotName(hitter.currentShot)));
      // The side's run of hits is already counted: a second one in a row is the fault.
      const int run = slot % 2 == 1 ? PointsStatics::redHits : PointsStatics::bluHits;
      if (run >= 2) ++f.faultsBySlot[slot];
    };
    MatchOptions o;
    o.doubles = true;
    o.doublesMode = DoublesMode::Partner;
    o.difficulty = level;
    o.points = points;
    o.games = 1;
    o.seed = 1000u * static_cast<unsigned>(level) + static_cast<unsigned>(m) + 1u;
    const MatchSummary s = PlayHeadlessMatch(o, observer);
    ++f.matches;
    if (s.finished) ++f.finished;
    f.rallies += s.rallies;
    f.redRallies += s.redRallies;
    f.shots += s.shots;
    for (int side : {1, 2}) {
      f.sideShots[side] += judge->shots[side];
      f.sideIn[side] += judge->in[side];
    }
    f.simulated += s.simulatedSeconds;
    f.wall += s.wallSeconds;
  }
  return f;
}

double Percent(int part, int whole) { return 100.0 * part / std::max(1, whole); }

}  // namespace

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int points = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const bool verbose = argc > 3;
  std::printf("doubles balance: %d matches of %d points per strength; Red = autopilot (slot 1) + computer partner "
              "(slot 3, level 1), Blue = computer (slots 2 and 4)\n",
              matches, points);
  std::printf("shots in: the shot was returned by the other side or landed in its court or on its body\n");
  std::printf("hit share: each player's part of its side's hits and serves\n");
  std::printf("strength | finished | shots/rally | Red shots in | Blue shots in | slot 2 : slot 4 | slot 1 : slot 3 |"
              " double hits Blue / slot 3 / slot 1 | Red wins rallies\n");
  double simulated = 0.0, wall = 0.0;
  for (int level = 0; level <= 4; ++level) {
    const StrengthFigures f = PlayStrength(level, matches, points);
    simulated += f.simulated;
    wall += f.wall;
    const int blueHits = f.hitsBySlot[2] + f.hitsBySlot[4];
    const int redHits = f.hitsBySlot[1] + f.hitsBySlot[3];
    std::printf("%8d | %5d/%-3d| %11.2f | %11.1f%% | %12.1f%% | %5.1f%% : %4.1f%% | %5.1f%% : %4.1f%% | %13d / %6d / %6d | "
                "%15.1f%%\n",
                level, f.finished, f.matches, static_cast<double>(f.shots) / std::max(1, f.rallies),
                Percent(f.sideIn[1], f.sideShots[1]), Percent(f.sideIn[2], f.sideShots[2]),
                Percent(f.hitsBySlot[2], blueHits), Percent(f.hitsBySlot[4], blueHits),
                Percent(f.hitsBySlot[1], redHits), Percent(f.hitsBySlot[3], redHits),
                f.faultsBySlot[2] + f.faultsBySlot[4], f.faultsBySlot[3], f.faultsBySlot[1],
                Percent(f.redRallies, f.rallies));
    if (verbose) {
      std::vector<std::pair<int, std::string>> commonest;
      for (const auto& [what, n] : f.endings) commonest.push_back({n, what});
      std::sort(commonest.rbegin(), commonest.rend());
      for (size_t i = 0; i < commonest.size() && i < 8; ++i)
        std::printf("           %4d  %s\n", commonest[i].first, commonest[i].second.c_str());
    }
  }
  std::printf("headless speed: %.0f simulated seconds per wall-clock second\n", simulated / std::max(1e-9, wall));
  return 0;
}
