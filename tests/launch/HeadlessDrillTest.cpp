// The command line's headless drills: messages as they appear, then the tally.
#include <gtest/gtest.h>

#include <sstream>

#include "launch/HeadlessTraining.h"
#include "platform/core/Log.h"
#include "setup/Register.h"

using namespace rp;

TEST(HeadlessDrill, RacquetDrillPrintsEveryFeedsResultAndStopsAfterTheFeeds) {
  ResetRegisterForTests();
  std::ostringstream out;
  DrillOptions o;
  o.drill = DrillKind::Racquet;
  o.feeds = 6;
  o.seed = 3;
  o.out = &out;
  EXPECT_EQ(RunHeadlessDrill(o), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  // One opening message, six feed results and one tally make 1 + 6 + 1 = 8 lines, so indexes 1 to
  // 6 below are the feeds.
  ASSERT_EQ(all.size(), 8u) << out.str();
  EXPECT_EQ(all.front(), "Return the shots - keep them in!");
  for (size_t i = 1; i < 7; ++i)
    EXPECT_TRUE(all[i] == "Nice shot!" || all[i] == "Get to the shuttle!" || all[i] == "Position yourself better!")
        << all[i];
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test that leaves the rest of the tally open.
  EXPECT_EQ(all.back().rfind("racquet drill: 6 feeds, ", 0), 0u) << all.back();
}

TEST(HeadlessDrill, FootworkDrillEndsWithItsResultAndTheScore) {
  ResetRegisterForTests();
  std::ostringstream out;
  DrillOptions o;
  o.drill = DrillKind::Footwork;
  o.seed = 3;
  o.out = &out;
  EXPECT_EQ(RunHeadlessDrill(o), 0);
  // A second quiet run with the same seed supplies the points that the printed text must contain,
  // so the check relies on runs being repeatable. It sets no drill, so it also relies on footwork
  // being the default.
  const DrillSummary again = [] {
    ResetRegisterForTests();
    DrillOptions q;
    q.seed = 3;
    q.quiet = true;
    return PlayHeadlessDrill(q);
  }();
  EXPECT_GT(again.points, 0) << "the autopilot collects cubes";
  EXPECT_EQ(again.points % 10, 0);
  const std::string result = "Nice job! " + std::to_string(again.points) + " points!\n";
  EXPECT_NE(out.str().find(result), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("footwork drill: " + std::to_string(again.points) + " points"), std::string::npos);
  EXPECT_NEAR(again.simulatedSeconds, 38.0, 0.1) << "5 s of countdown, 30 s of clock, 3 s of result";
}
