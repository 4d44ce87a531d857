#pragma once
// Replays of headless runs: what a match or drill from the command line records, and the
// re-simulation of a replay file that prints exactly what the original run printed.
#include <iosfwd>
#include <string>

#include "launch/HeadlessMatch.h"
#include "launch/HeadlessTraining.h"
#include "replay/ReplayFile.h"

namespace rp {

// A replay holding the run's options, ready to record into.
Replay NewMatchReplay(const MatchOptions& options);
Replay NewDrillReplay(const DrillOptions& options);
// "Autopilot vs Computer (Hard)": who played, for the MATCHES list.
std::string ReplayPlayersText(const Replay& replay);

// The options the replay was recorded with, set to play it back.
MatchOptions MatchOptionsOf(const Replay& replay);
DrillOptions DrillOptionsOf(const Replay& replay);

// Reads, checks and re-simulates the replay file, printing to `out` what the original run
// printed. 0 as the original run's status would have been (the career is left alone),
// kExitReplayUnusable with a one-line reason on `err` for a file that cannot be played here.
// With `statsJsonPath`, a replayed match also writes its statistics there.
int RunHeadlessReplay(const std::string& file, std::ostream& out, std::ostream& err,
                      const std::string& statsJsonPath = "");

}  // namespace rp
