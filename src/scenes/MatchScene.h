#pragma once
// The match scene (build index 1): the court kit (CourtKit.h) plus what only a match has: the
// fourteen service markers, the doubles formation spots, the referee signals and the referee
// itself ("Points"). The court players are added by their own builders and hooked into Points
// by reference.
#include <string>

#include "platform/core/Scene.h"
#include "scoring/MatchEndPolicy.h"

namespace rp {

constexpr int kMatchSceneIndex = 1;

// The doubles formation spots: children of kFormationSpotsName, entries 0..3 of each half.
inline constexpr const char* kFormationSpotsName = "FormationSpots";
std::string RedFormationSpotName(int entry);
std::string BlueFormationSpotName(int entry);

// Reads data/match.toml (built-in defaults for whatever is missing or wrong). `matchEnd` is
// what the referee does with the result: the local career against the computer, nothing in
// balancing runs, a report to the room online.
void BuildMatchSceneEndingWith(Scene& scene, MatchEndKind matchEnd);
// The match as a scene builder: against the computer, for the local career.
void BuildMatchScene(Scene& scene);

}  // namespace rp
