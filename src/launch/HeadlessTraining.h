#pragma once
// A training drill without a window or a person: the autopilot plays the training player on
// the simulated clock. Prints each message of the drill as it appears (the opening, every
// feed's result, the footwork result) and then a one-line tally.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace rp {

struct Replay;

enum class DrillKind { Footwork, Racquet };

struct DrillOptions {
  DrillKind drill = DrillKind::Footwork;
  int feeds = 20;           // racquet drill: stop after this many feeds have come down
  std::uint64_t seed = 1;   // the engine generator's seed
  // Which shot types the coach feeds (the three toggles).
  bool clears = true, smashes = true, drops = true;
  double maxSimulatedSeconds = 3600.0;  // gives up a drill that never ends
  std::ostream* out = nullptr;          // where the lines go (nullptr: standard output); none when quiet
  bool quiet = false;
  // Record into this replay, or re-simulate this one instead of the autopilot (see
  // MatchOptions in HeadlessMatch.h).
  Replay* recordInto = nullptr;
  const Replay* playBack = nullptr;
};

struct DrillSummary {
  bool finished = false;  // footwork: the result showed; racquet: all feeds came down
  int points = 0;         // footwork score
  int feeds = 0;          // racquet: feeds that came down
  int returned = 0;       // of those, returned by the player
  int returnedIn = 0;     // of the returned, landing in on the coach's half ("Nice shot!")
  double simulatedSeconds = 0.0;
  bool replayUnusable = false;
  std::string replayProblem;
};

DrillSummary PlayHeadlessDrill(const DrillOptions& options);
// Plays and prints; 0 when the drill finished, 1 when it had to be given up.
int RunHeadlessDrill(const DrillOptions& options);

}  // namespace rp
