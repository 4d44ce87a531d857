#pragma once
// The match scene (build index 1): the court kit (CourtKit.h) plus what only a match has: the
// fourteen service markers, the doubles formation spots, the referee signals and the referee
// itself ("Points") with its followers: the scoreboard, the signals and the umpire, the crowd
// and the return to the menu. The court players are added by their own builders and hooked
// into Points by reference.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"
#include "scoring/MatchEndPolicy.h"

namespace rp {

constexpr int kMatchSceneIndex = 1;

// The doubles formation spots: children of kFormationSpotsName, entries 0..3 of each half.
inline constexpr const char* kFormationSpotsName = "FormationSpots";
std::string RedFormationSpotName(int entry);
std::string BlueFormationSpotName(int entry);

class CrowdCheer;
class MenuAfterMatch;
class Object;
class Points;
class RefereeSignals;
class Scoreboard;

// What the referee's followers show and play.
struct RefereeLooks {
  Object* refLeft = nullptr;  // the signal objects, shown by the referee's calls
  Object* refRight = nullptr;
  ClipPtr umpireCall;
  ClipPtr gameStartCheer;
};
struct RefereeFollowers {
  Scoreboard* scoreboard = nullptr;
  RefereeSignals* signals = nullptr;
  CrowdCheer* crowd = nullptr;
  MenuAfterMatch* menu = nullptr;
};
// Adds, on the referee's object, what follows its events in a match scene: the scoreboard
// (first), the signals with the umpire's call, the crowd at each new game, and the return to
// the main menu after the match. Call it before the referee starts.
RefereeFollowers AddRefereeFollowers(Scene& scene, Points& points, const RefereeLooks& looks);

// Reads data/match.toml (built-in defaults for whatever is missing or wrong). `matchEnd` is
// what the referee does with the result: the local career against the computer, nothing in
// balancing runs, a report to the room online.
void BuildMatchSceneEndingWith(Scene& scene, MatchEndKind matchEnd);
// The match as a scene builder: against the computer, for the local career.
void BuildMatchScene(Scene& scene);

}  // namespace rp
