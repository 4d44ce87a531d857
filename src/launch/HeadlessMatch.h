#pragma once
// A whole match without a window or a person, on the simulated clock: in singles the
// computer on slot 2 at strength D against the autopilot on slot 1; in doubles the mode's
// computer players at strength D and the autopilot on every slot a person would play, at a
// person's skill and with a person's pause before each serve (see Autopilot.h).
// Prints one line per rally (its shots and game time from the serve to the point, the
// referee's message and the score), then the result: the winner, the games, the score of
// every game from the winner's side, the rallies and the simulated match time, and last what
// became of each side's shots, e.g.
//   rally 7 (12 shots, 14.3 s): IN! Red wins a point!  Red: 4 Blue: 3  games 0-0
//   Blue wins 2-1 (21-15, 18-21, 21-19) after 98 rallies; match time 1412.35 s
//   shots: Red (autopilot) 610: 571 in, 21 into the net, 18 out; Blue (computer) 598: ...
// The command line and the balance benchmarks run matches through RunHeadlessMatch alike.
// A quit signal stops the match at the end of the frame, with nothing saved.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "launch/ShotTally.h"
#include "players/Autopilot.h"
#include "setup/ModeActions.h"

namespace rp {

struct Replay;
struct MatchStats;

struct MatchOptions {
  bool doubles = false;
  DoublesMode doublesMode = DoublesMode::Partner;
  int difficulty = 2;       // 0..4, or 6 (secret, singles only)
  int points = 7;           // points per game: 7, 11 or 21 (0: the match's default)
  int games = 1;            // games to win: 1, 2 or 3 (0: the match's default)
  std::uint64_t seed = 1;   // the engine generator's seed
  bool autopilot = true;    // the person slots played by the autopilot; without it nobody plays them
  float autopilotSkill = Autopilot::kTypicalSkill;  // 0..1
  double maxSimulatedSeconds = 4.0 * 3600.0;  // gives up a match that never ends
  std::ostream* out = nullptr;                // where the lines go (nullptr: standard output)
  // Award the experience and save the career at the match end, as a match from the menu does
  // (the command line). Balancing and benchmark runs leave the career alone.
  bool keepCareer = false;
  // Record the match into this replay (its options, start values and every frame's input),
  // or nullptr. The caller fills in what the replay says about itself and keeps it.
  Replay* recordInto = nullptr;
  // Re-simulate this replay instead of playing: its start values and input replace the
  // configuration and the autopilot (the options above still label the lines). Checked by
  // the caller (ReplayMismatch).
  const Replay* playBack = nullptr;
  // Gather the match's statistics here, or nullptr.
  MatchStats* stats = nullptr;
  // RunHeadlessMatch writes the statistics as JSON to this file ("": nowhere).
  std::string statsJsonPath;
};

// Exit statuses of a headless match besides 0 (finished and saved) and 128 + a quit signal.
inline constexpr int kExitMatchGivenUp = 1;
inline constexpr int kExitProgressNotSaved = 3;
// A replay that cannot be played here (another version, other data, a damaged file).
inline constexpr int kExitReplayUnusable = 2;

struct MatchSummary {
  bool finished = false;
  int stoppedBySignal = 0;         // the quit signal that ended the match early, or 0
  bool progressNotSaved = false;   // the match-end save failed
  std::vector<std::pair<int, int>> gameScores;  // (Red, Blue) of every finished game
  bool redWon = false;             // Red is slot 1 (the autopilot) and in doubles slot 3
  int rallies = 0;
  int redRallies = 0;
  int shots = 0;                   // hits and serves
  SideShots red, blue;             // what became of each side's shots
  int longestRally = 0;            // shots
  double rallySeconds = 0.0;       // game time of all rallies, serve to point
  double longestRallySeconds = 0.0;
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  std::uint64_t frames = 0;
  bool replayUnusable = false;     // the replay to play back could not be started (why in replayProblem)
  std::string replayProblem;
};

class CourtPlayerCore;
class Scene;
struct Replay;
struct HitOutcome;
struct LocalMatch;

// One rally as the runner saw it end.
struct RallyEnd {
  int number = 0;        // 1, 2, ... in the match
  int shots = 0;         // hits and serves
  double seconds = 0.0;  // game time from the serve to the point
};

struct MatchObserver {
  std::function<void(Scene&, const LocalMatch&)> onSceneBuilt;  // add probes to the scene (either mode)
  std::function<void(const CourtPlayerCore&, const HitOutcome&)> onHit;
  std::function<void(int redScore, int blueScore)> onRally;
  std::function<void(const RallyEnd&)> onRallyEnd;  // just before onRally
  std::function<void()> onFrame;  // after every frame
};

// Plays the match and reports; prints nothing itself.
MatchSummary PlayHeadlessMatch(const MatchOptions& options, const MatchObserver& observer = {});
// "Blue wins 2-1 (21-15, 18-21, 21-19)": the winner's games first, each game from its side.
std::string MatchResultText(bool redWon, const std::vector<std::pair<int, int>>& gameScores);

class Points;
// The lines every headless match prints, the same for matches on one device and online: a
// rally with its shots and game time, the referee's message and the score (the game's final
// score when the rally ended a game; `gamesSeen` keeps count of the games already told), and
// the result:
//   rally 3 (7 shots, 12.4 s): IN! Red wins a point!  Red: 2 Blue: 1  games 0-0
//   Blue wins 1-0 (7-4) after 11 rallies; match time 161.22 s
std::string RallyLine(int number, int shots, double seconds, const Points& points, std::size_t& gamesSeen);
std::string ResultLine(bool redWon, const std::vector<std::pair<int, int>>& gameScores, int rallies,
                       double matchSeconds);

// "Red (autopilot) 610: 571 in, 21 into the net, 18 out": one side's shots.
std::string SideShotsText(const char* side, const SideShots& shots);

// Plays and prints; 0 when the match finished (and, keeping the career, saved it),
// kExitMatchGivenUp, kExitProgressNotSaved, or 128 + the quit signal that stopped it. The
// summary, when asked for, receives the figures.
int RunHeadlessMatch(const MatchOptions& options, MatchSummary* summary = nullptr,
                     const MatchObserver& observer = {});

}  // namespace rp
