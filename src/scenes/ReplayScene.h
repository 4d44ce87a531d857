#pragma once
// The replay scene: a kept replay watched in a window, from MATCHES or `--replay FILE`. The
// match is built as it was recorded (start values, generator and clock put back, the recorded
// input driving every player) and runs on the headless clock, so it plays exactly as it went.
// Along the bottom: PREVIOUS RALLY, PAUSE / PLAY, NEXT RALLY, the speed (a quarter, half,
// normal, twice, four times), STATS (the figures so far, or of the whole match at its end)
// and BACK. "REPLAY" stays in the top left.
//
// The picture is paced by the engine's frame pacer: a paused replay holds its picture (the
// buttons still work), a fast one runs frames nobody sees between pictures, and a jump to a
// later rally runs up to it unseen. A jump back builds the scene afresh and runs up to that
// rally's serve. While a replay plays, the game's own register values (career, settings,
// the match configuration) wait in ReplayWatch and come back when it ends, so nothing of the
// recorded match can reach a save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "replay/RegisterSnapshot.h"
#include "replay/ReplayFile.h"
#include "scoring/MatchResult.h"

namespace rp {

class SceneManager;
class Scene;

inline constexpr int kReplayScene = 4;

// The speeds offered, slowest first, in simulated frames per picture.
inline constexpr float kReplaySpeeds[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
inline constexpr int kReplayNormalSpeed = 2;

struct ReplayWatch {
  static inline std::optional<Replay> replay;  // what the replay scene plays
  static inline std::string file;
  static inline bool fromMenu = true;  // BACK goes to MATCHES; else it ends the program
  // The next build of the scene runs up to this frame unseen (a rally chosen) ...
  static inline std::uint32_t startAt = 0;
  static inline bool openStats = false;  // ... and then shows STATS
  static inline bool paused = false;
  static inline int speed = kReplayNormalSpeed;
  // Frames at which the rallies seen so far ended (the same at every build of one replay).
  static inline std::vector<std::uint32_t> rallyEnds;
  // A rebuild of the scene for a jump back, not a new replay.
  static inline bool rebuilding = false;
  // The game's own values while the replay plays.
  static inline std::optional<RegisterSnapshot> own;
  static inline std::optional<MatchResult> ownResultToShow;
};

// Why the replay cannot be watched in this game, or nullopt (version, data, online).
std::optional<std::string> ReplayUnwatchable(const Replay& replay);
// Starts watching: keeps the game's own values and sets the replay scene up for `replay`
// from its first frame (STATS: straight to its end with the statistics shown). The caller
// then loads kReplayScene.
void BeginWatching(const Replay& replay, const std::string& file, bool fromMenu, bool stats = false);
// The replay is over: the game's own values back (safe to call twice).
void EndWatching();

void RegisterReplayScene(SceneManager& scenes, bool phone);
void BuildReplayScene(Scene& scene);

}  // namespace rp
