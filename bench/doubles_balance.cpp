// Balance figures of doubles with a computer partner: the autopilot on slot 1 and the Red
// computer partner (slot 3) against the two Blue computer players, in headless matches run
// exactly as `rallypoint --headless --autopilot --match doubles --doubles-mode partner` runs
// them, at every doubles strength.
//   doubles_balance [matches per strength] [points per game] [autopilot skill]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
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

using namespace rp;

namespace {

struct StrengthFigures {
  int matches = 0, finished = 0, rallies = 0, redRallies = 0, shots = 0;
  int sideShots[3] = {0, 0, 0}, sideIn[3] = {0, 0, 0}, sideNet[3] = {0, 0, 0}, sideOut[3] = {0, 0, 0};
  int hitsBySlot[5] = {0, 0, 0, 0, 0};  // rally hits and serves
  int faultsBySlot[5] = {0, 0, 0, 0, 0};  // double-hit faults, by the slot whose hit made it
  double simulated = 0.0, wall = 0.0;
};

StrengthFigures PlayStrength(int level, int matches, int points, float skill) {
  StrengthFigures f;
  for (int m = 0; m < matches; ++m) {
    ResetRegisterForTests();
    MatchObserver observer;
    observer.onHit = [&](const CourtPlayerCore& hitter, const HitOutcome&) {
      const int slot = hitter.profile().slot;
      ++f.hitsBySlot[slot];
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
    o.autopilotSkill = skill;
    std::ostringstream lines;  // the rally lines, as the command line would print them
    o.out = &lines;
    MatchSummary s;
    RunHeadlessMatch(o, &s, observer);
    ++f.matches;
    if (s.finished) ++f.finished;
    f.rallies += s.rallies;
    f.redRallies += s.redRallies;
    f.shots += s.shots;
    for (int side : {1, 2}) {
      const SideShots& shots = side == 1 ? s.red : s.blue;
      f.sideShots[side] += shots.shots;
      f.sideIn[side] += shots.end(ShotEnd::In);
      f.sideNet[side] += shots.end(ShotEnd::Net);
      f.sideOut[side] += shots.end(ShotEnd::Out) + shots.end(ShotEnd::Own);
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
  const float skill = argc > 3 ? static_cast<float>(std::atof(argv[3])) : MatchOptions{}.autopilotSkill;
  std::printf("doubles balance: %d matches of %d points per strength; Red = autopilot (slot 1) + computer partner "
              "(slot 3, level 1), Blue = computer (slots 2 and 4); autopilot skill %.2f\n",
              matches, points, skill);
  std::printf("shots in / into the net / out: percent of that side's shots; in: returned by the other side or "
              "landed in its court or on its body\n");
  std::printf("hit share: each player's part of its side's hits and serves\n");
  std::printf("strength | finished | shots/rally | Red in/net/out     | Blue in/net/out    | slot 2 : slot 4 | slot 1 : slot 3 |"
              " double hits Blue / slot 3 / slot 1 | Red wins rallies\n");
  double simulated = 0.0, wall = 0.0;
  for (int level = 0; level <= 4; ++level) {
    const StrengthFigures f = PlayStrength(level, matches, points, skill);
    simulated += f.simulated;
    wall += f.wall;
    const int blueHits = f.hitsBySlot[2] + f.hitsBySlot[4];
    const int redHits = f.hitsBySlot[1] + f.hitsBySlot[3];
    std::printf("%8d | %5d/%-3d| %11.2f | %5.1f/%4.1f/%4.1f%% | %5.1f/%4.1f/%4.1f%% | %5.1f%% : %4.1f%% | %5.1f%% : %4.1f%% | %13d / %6d / %6d | "
                "%15.1f%%\n",
                level, f.finished, f.matches, static_cast<double>(f.shots) / std::max(1, f.rallies),
                Percent(f.sideIn[1], f.sideShots[1]), Percent(f.sideNet[1], f.sideShots[1]),
                Percent(f.sideOut[1], f.sideShots[1]), Percent(f.sideIn[2], f.sideShots[2]),
                Percent(f.sideNet[2], f.sideShots[2]), Percent(f.sideOut[2], f.sideShots[2]),
                Percent(f.hitsBySlot[2], blueHits), Percent(f.hitsBySlot[4], blueHits),
                Percent(f.hitsBySlot[1], redHits), Percent(f.hitsBySlot[3], redHits),
                f.faultsBySlot[2] + f.faultsBySlot[4], f.faultsBySlot[3], f.faultsBySlot[1],
                Percent(f.redRallies, f.rallies));
  }
  std::printf("headless speed: %.0f simulated seconds per wall-clock second\n", simulated / std::max(1e-9, wall));
  return 0;
}
