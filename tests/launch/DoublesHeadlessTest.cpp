#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "launch/HeadlessMatch.h"
#include "setup/Register.h"

using namespace rp;

// Each mode plays a whole match through the real doubles scene, the autopilot on every slot a
// person would play, and prints its rallies and the result.
TEST(DoublesHeadless, EveryModePlaysToTheEnd) {
  struct Row {
    const char* name;
    DoublesMode mode;
    const char* sides;  // the labels of the shot figures
  };
  const Row rows[] = {
      {"partner", DoublesMode::Partner, "shots: Red (autopilot and computer) "},
      {"friend", DoublesMode::Friend, "shots: Red (two autopilots) "},
      {"four", DoublesMode::Four, "; Blue (two autopilots) "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetRegisterForTests();
    std::ostringstream out;
    MatchOptions o;
    o.doubles = true;
    o.doublesMode = row.mode;
    o.difficulty = 1;
    o.points = 7;
    o.games = 1;
    o.seed = 3;
    o.maxSimulatedSeconds = 1800.0;
    o.out = &out;
    EXPECT_EQ(RunHeadlessMatch(o), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("rally 7 ("), std::string::npos) << text;
    EXPECT_NE(text.find("wins this match!"), std::string::npos) << text;
    EXPECT_NE(text.find(" wins 1-0 ("), std::string::npos) << text;
    EXPECT_NE(text.find(" rallies; match time "), std::string::npos) << text;
    EXPECT_NE(text.find(row.sides), std::string::npos) << "the shot figures name who plays each side: " << text;
    EXPECT_TRUE(PointsStatics::doublesOn);
  }
}
