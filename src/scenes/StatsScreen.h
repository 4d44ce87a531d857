#pragma once
// STATS: one match's statistics on one screen, readable on a phone. A table per side (shots
// by kind; in, into the net, out; winners and errors; the fastest shot; the experience of a
// career player), the court from above with where each side's shots came down, the rally
// lengths as bars, and each game's score rally by rally as lines. It shows the figures of
// MatchStats (the same ones --stats-json writes); the result panel after a match and a replay
// in MATCHES open it.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "presentation/StatsCharts.h"

namespace rp {

class Object;
class Scene;
class Text;
struct MatchStats;

// One line of the table: its caption and each side's figure.
struct StatsRow {
  std::string caption;  // "CLEARS"
  std::string red;      // "12"
  std::string blue;
};

// What the screen shows, made from the figures.
struct StatsScreenModel {
  std::string heading;  // who played and how it ended: "Autopilot vs Computer (Medium)   Red wins 1-0 (21-15)"
  std::vector<StatsRow> rows;
  std::vector<LandingDot> landings;
  std::vector<int> rallyLengths;  // entry n: the rallies of n + 1 shots
  std::vector<std::vector<std::pair<int, int>>> scoreCourse;
};

// `heading` is the players and the result line, as the caller knows them.
StatsScreenModel MakeStatsModel(const std::string& heading, const MatchStats& stats);

class StatsView : public Component {
 public:
  static constexpr std::size_t kRows = 13;
  Object* screen = nullptr;  // shown by Show, hidden by Hide
  Text* heading = nullptr;
  std::array<Text*, kRows> captions{};
  std::array<Text*, kRows> red{};
  std::array<Text*, kRows> blue{};
  CourtLandingMap* map = nullptr;
  RallyLengthChart* lengths = nullptr;
  ScoreCourseChart* course = nullptr;
  Object* backButton = nullptr;

  void Show(const StatsScreenModel& model);
  void Hide();
  bool shown() const;
};

// Names of the screen's objects, for tests and tools.
struct StatsNames {
  static constexpr const char* kScreen = "StatsScreen";
  static constexpr const char* kBack = "StatsScreen BACK";
};

// The screen under `parent` (a canvas), hidden; BACK (and Escape, through the caller) calls
// `onBack`.
StatsView& BuildStatsScreen(Scene& scene, Object& parent, std::function<void()> onBack);

}  // namespace rp
