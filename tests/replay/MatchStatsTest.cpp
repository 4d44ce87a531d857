// The match statistics: exact figures for known shots, and the same JSON from a match and
// from its replay.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "launch/HeadlessReplay.h"
#include "launch/MatchStats.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

TEST(MatchStats, KnownShotsGiveExactlyTheirFigures) {
  MatchStats s;
  s.Hit(1, ShotKind::LongServe, 10.0f * kUnitsPerMetre);  // 10 m/s = 36 km/h
  s.Hit(2, ShotKind::Clear, 20.0f * kUnitsPerMetre);      // 72 km/h
  s.Hit(1, ShotKind::Drop, 5.0f * kUnitsPerMetre);
  s.landings.push_back({1, 2.5f, -1.25f, ShotEnd::In});
  s.side(1).shots.shots = 2;
  s.side(1).shots.ends = {2, 0, 0, 0};
  s.side(1).shots.winners = 1;
  s.side(2).shots.shots = 1;
  s.side(2).shots.ends = {1, 0, 0, 0};
  s.Rally(3, 1, 0, false);
  s.Rally(1, 1, 1, false);
  s.Rally(3, 7, 5, true);
  s.Rally(2, 0, 1, false);
  s.experienceGained = 4.5f;
  StatsHeader h;
  h.mode = "singles";
  h.labels = {"Red (autopilot)", "Blue (computer)"};
  const std::string json = StatsJson(h, s);
  for (const char* expected :
       {"\"byKind\": {\"clear\": 0, \"drive\": 0, \"drop\": 1, \"shortServe\": 0, \"longServe\": 1}",
        "\"byKind\": {\"clear\": 1, \"drive\": 0, \"drop\": 0, \"shortServe\": 0, \"longServe\": 0}",
        "\"fastestKmh\": 36.0}", "\"fastestKmh\": 72.0}", "\"winners\": 1, \"errors\": 0",
        "{\"side\": \"red\", \"x\": 2.50, \"z\": -1.25, \"end\": \"in\"}", "\"rallyShots\": [3, 1, 3, 2]",
        "\"rallyLengthHistogram\": [1, 1, 2]", "\"scoreCourse\": [[[1, 0], [1, 1], [7, 5]], [[0, 1]]]",
        "\"experienceGained\": 4.500"})
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
}

// The figures of a played match: its shot counts agree with the lines it printed, every
// rally is in the course and the histogram, every point's last shot came down somewhere,
// and its replay gives the very same JSON.
TEST(MatchStats, AMatchAndItsReplayGiveTheSameFigures) {
  ResetRegisterForTests();
  test::StoreSandbox sandbox;
  test::TempFolder folder;
  MatchOptions options;
  options.difficulty = 1;
  options.seed = 9;
  options.statsJsonPath = (folder / "match.json").string();
  std::ostringstream lines;
  options.out = &lines;
  Replay recorded = NewMatchReplay(options);
  options.recordInto = &recorded;
  MatchStats stats;
  options.stats = &stats;
  MatchSummary summary;
  ASSERT_EQ(RunHeadlessMatch(options, &summary), 0);

  EXPECT_EQ(int(stats.rallyShots.size()), summary.rallies);
  int histogramRallies = 0;
  for (int n : stats.RallyHistogram()) histogramRallies += n;
  EXPECT_EQ(histogramRallies, summary.rallies);
  ASSERT_EQ(stats.scoreCourse.front().back(), summary.gameScores.front());
  int hits = 0;
  for (const SideStats& side : stats.sides)
    for (int n : side.byKind) hits += n;
  EXPECT_EQ(hits, summary.shots);
  // Every point ends with a shot that came down, so there is a landing per rally.
  EXPECT_EQ(int(stats.landings.size()), summary.rallies);
  for (const ShotLanding& l : stats.landings) EXPECT_LT(std::abs(l.x), 12.0f);
  EXPECT_EQ(stats.side(1).shots.winners + stats.side(2).errors() + stats.side(2).shots.winners + stats.side(1).errors(),
            summary.rallies);
  EXPECT_GT(stats.side(1).fastestKmh, 10.0f);
  ASSERT_TRUE(stats.experienceGained);

  ResetRegisterForTests();
  const std::optional<Replay> replay = ParseReplay(EncodeReplay(recorded));
  ASSERT_TRUE(replay);
  MatchOptions again = MatchOptionsOf(*replay);
  again.statsJsonPath = (folder / "replay.json").string();
  std::ostringstream replayed;
  again.out = &replayed;
  ASSERT_EQ(RunHeadlessMatch(again), 0);
  const std::string json = test::ReadWholeFile(folder / "match.json");
  EXPECT_FALSE(json.empty());
  EXPECT_EQ(test::ReadWholeFile(folder / "replay.json"), json);
}

}  // namespace
