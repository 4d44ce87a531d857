#pragma once
// The statistics of one match, per side, gathered from the shots and the referee as the
// match is played (or re-simulated from its replay, which gives the same figures):
//   shots by kind; what became of them (in, into the net, out, on the hitter's own half);
//   winners (landed in, not returned) and errors (into the net, out or on its own half);
//   where every shot that came down landed (court x along, z across, in world units);
//   each rally's length in shots; the score after every rally, game by game; the fastest
//   launch in km/h; and the experience the career player gained.
// The STATS screen and --stats-json read the same figures.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "launch/ShotTally.h"
#include "players/Shot.h"

namespace rp {

inline constexpr int kShotKinds = 5;  // ShotKind's values
// The court is a regulation court scaled by this many world units per metre.
inline constexpr float kUnitsPerMetre = 1.336f;

struct ShotLanding {
  int side = 1;       // 1 Red (the shot's hitter), 2 Blue
  float x = 0.0f;     // along the court (units; the net at 0)
  float z = 0.0f;     // across
  ShotEnd end = ShotEnd::In;
};

struct SideStats {
  std::array<int, kShotKinds> byKind{};
  SideShots shots;
  float fastestKmh = 0.0f;
  int errors() const { return shots.end(ShotEnd::Net) + shots.end(ShotEnd::Out) + shots.end(ShotEnd::Own); }
};

struct MatchStats {
  std::array<SideStats, 2> sides{};  // Red, Blue
  std::vector<ShotLanding> landings;
  std::vector<int> rallyShots;
  // The score (Red, Blue) after every rally, one list per game; a game's last entry is its
  // final score.
  std::vector<std::vector<std::pair<int, int>>> scoreCourse;
  std::optional<float> experienceGained;  // only when the career player played the computer

  SideStats& side(int s) { return sides[std::size_t(s == 1 ? 0 : 1)]; }
  const SideStats& side(int s) const { return sides[std::size_t(s == 1 ? 0 : 1)]; }
  void Hit(int side, ShotKind kind, float launchUnitsPerSecond);
  void Rally(int shots, int red, int blue, bool gameEnded);
  // Rally lengths counted in buckets of one shot: entry n is the rallies of n + 1 shots.
  std::vector<int> RallyHistogram() const;
};

const char* ShotKindKey(ShotKind kind);  // "clear", "drive", "drop", "shortServe", "longServe"

struct StatsHeader {
  std::string mode;     // "singles", "doubles"
  std::string players;
  std::uint64_t seed = 0;
  bool finished = false;
  bool redWon = false;
  std::vector<std::pair<int, int>> games;
  int rallies = 0;
  double matchSeconds = 0.0;
  std::array<std::string, 2> labels;  // "Red (autopilot)"
};

std::string StatsJson(const StatsHeader& header, const MatchStats& stats);
// Writes the JSON atomically; false (logged) when it cannot.
bool WriteStatsJson(const std::string& file, const StatsHeader& header, const MatchStats& stats);

}  // namespace rp
