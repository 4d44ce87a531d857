#pragma once
// A whole singles match without a window or a person: the computer on slot 2 at strength D
// against the autopilot on slot 1, on the simulated clock. Prints one line per rally (the
// referee's message and the score) and then the result with the simulated match time.
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace rp {

struct MatchOptions {
  int difficulty = 2;       // 0..4, or 6 (secret)
  int points = 7;           // points per game: 7, 11 or 21 (0: the match's default)
  int games = 1;            // games to win: 1, 2 or 3 (0: the match's default)
  std::uint64_t seed = 1;   // the engine generator's seed
  bool autopilot = true;    // slot 1 played by the autopilot; without it nobody plays slot 1
  double maxSimulatedSeconds = 4.0 * 3600.0;  // gives up a match that never ends
  std::ostream* out = nullptr;                // where the lines go (nullptr: standard output)
  // Award the experience and save the career at the match end, as a match from the menu does
  // (the command line). Balancing and benchmark runs leave the career alone.
  bool keepCareer = false;
};

struct MatchSummary {
  bool finished = false;
  bool redWon = false;             // Red is slot 1 (the autopilot)
  int rallies = 0;
  int redRallies = 0;
  int shots = 0;                   // hits and serves
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  std::uint64_t frames = 0;
};

class CourtPlayerCore;
class Scene;
struct HitOutcome;
struct SinglesMatch;

struct MatchObserver {
  std::function<void(Scene&, const SinglesMatch&)> onSceneBuilt;  // add probes to the scene
  std::function<void(const CourtPlayerCore&, const HitOutcome&)> onHit;
  std::function<void(int redScore, int blueScore)> onRally;
  std::function<void()> onFrame;  // after every frame
};

// Plays the match and reports; prints nothing itself.
MatchSummary PlayHeadlessMatch(const MatchOptions& options, const MatchObserver& observer = {});
// Plays and prints; 0 when the match finished, 1 when it had to be given up.
int RunHeadlessMatch(const MatchOptions& options);

}  // namespace rp
