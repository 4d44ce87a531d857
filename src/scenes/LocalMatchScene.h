#pragma once
// A local match scene of either kind, singles or doubles, behind one interface for the code
// that runs a match whatever its mode (the headless runner): its referee, its shuttle, its
// court players and the autopilots that play for people.
#include <cstdint>
#include <vector>

#include "scoring/MatchEndPolicy.h"

namespace rp {

class Autopilot;
class CourtPlayerCore;
class Object;
class Points;
class Scene;

struct LocalMatchOptions {
  bool doubles = false;
  bool autopilot = false;  // the autopilot plays every seat a person would
  std::uint64_t autopilotSeed = 1;
  bool looks = true;  // figures and racquet sounds (left out by balancing runs)
  // What the referee does with the result (see MatchEndPolicy.h).
  MatchEndKind matchEnd = MatchEndKind::LocalCareer;
};

struct LocalMatch {
  Points* points = nullptr;
  Object* shuttle = nullptr;
  std::vector<CourtPlayerCore*> players;  // by slot, slot 1 first
  std::vector<Autopilot*> autopilots;     // in the order their seats are numbered
};

// The singles match scene (BuildSinglesMatchScene) or the doubles one (BuildDoublesMatchScene,
// every seat without a stand-in: a person's seat is the autopilot's or the script's).
LocalMatch BuildLocalMatchScene(Scene& scene, const LocalMatchOptions& options);

}  // namespace rp
