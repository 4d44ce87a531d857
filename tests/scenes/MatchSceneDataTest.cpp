/*
 * Loads the match settings from the shipped file and from damaged fixtures. A file that cannot be
 * read or parsed gives the built-in values, while a bad value inside a readable file is replaced
 * on its own. The tests compare against a default-constructed MatchSceneData and look up the
 * rejected keys in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "scenes/MatchSceneData.h"

using namespace rp;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(RP_TEST_FIXTURES) / "match";

class MatchSceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // Default construction gives the built-in court, so the tests need not repeat its numbers.
  const MatchSceneData defaults;
};

TEST_F(MatchSceneDataTest, ShippedFileReadsCleanlyAndKeepsMarkersOnTheirHalves) {
  const MatchSceneData d = LoadMatchSceneData(DataPath("match.toml"));
  // Any line in the log counts as a failure, so the shipped file must load without even a warning.
  for (const LogLine& line : Log::Lines()) ADD_FAILURE() << line.text;
  EXPECT_FLOAT_EQ(d.backLineX, 8.95f);
  EXPECT_FLOAT_EQ(d.doublesSideZ, 4.07f);
  // Red's even court is on its right (-z), Blue's on its right (+z); paired spots diagonal.
  EXPECT_LT(d.serviceBoxes[1].z, 0.0f);
  EXPECT_GT(d.serviceBoxes[2].z, 0.0f);
  EXPECT_LT(d.serviceBoxes[5].z, 0.0f);
  EXPECT_GT(d.serviceBoxes[8].z, 0.0f);
  // Diagonal partners mirror each other through the centre of the court: both x and z change sign.
  for (auto [a, b] : {std::pair{1, 2}, {0, 3}, {5, 8}, {4, 7}}) {
    EXPECT_FLOAT_EQ(d.serviceBoxes[a].x, -d.serviceBoxes[b].x) << a << " and " << b;
    EXPECT_FLOAT_EQ(d.serviceBoxes[a].z, -d.serviceBoxes[b].z) << a << " and " << b;
  }
  // Every serve spot lies between the short service line and the long service line.
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8}) {
    EXPECT_GT(std::abs(d.serviceBoxes[i].x), 2.65f) << i;
    EXPECT_LT(std::abs(d.serviceBoxes[i].x), 7.93f) << i;
    EXPECT_LT(std::abs(d.serviceBoxes[i].z), d.singlesSideZ) << i;
  }
}

TEST_F(MatchSceneDataTest, MissingFileGivesTheBuiltInCourt) {
  const MatchSceneData d = LoadMatchSceneData(kFixtures / "does_not_exist.toml");
  EXPECT_TRUE(Log::Contains("cannot be read", LogLevel::Error));
  EXPECT_EQ(d.serviceBoxes, defaults.serviceBoxes);
  EXPECT_FLOAT_EQ(d.shuttleRadius, defaults.shuttleRadius);
}

TEST_F(MatchSceneDataTest, BrokenSyntaxGivesTheBuiltInCourt) {
  const MatchSceneData d = LoadMatchSceneData(kFixtures / "broken.toml");
  EXPECT_TRUE(Log::Contains("cannot be read", LogLevel::Error));
  EXPECT_FLOAT_EQ(d.backLineX, defaults.backLineX);
}

TEST_F(MatchSceneDataTest, BadValuesAreLoggedAndReplacedOneByOne) {
  const MatchSceneData d = LoadMatchSceneData(kFixtures / "bad_values.toml");
  EXPECT_FLOAT_EQ(d.backLineX, defaults.backLineX);
  EXPECT_FLOAT_EQ(d.singlesSideZ, defaults.singlesSideZ);
  // This value is kept although the singles line beside it was rejected, which shows that one bad
  // entry does not discard its neighbours.
  EXPECT_FLOAT_EQ(d.doublesSideZ, 5.0f);
  EXPECT_FLOAT_EQ(d.shuttleRadius, defaults.shuttleRadius);
  EXPECT_FLOAT_EQ(d.shuttleMass, defaults.shuttleMass);
  EXPECT_FLOAT_EQ(d.shuttleDrag, 0.25f);
  EXPECT_EQ(d.serviceBoxes[0], defaults.serviceBoxes[0]);
  EXPECT_EQ(d.serviceBoxes[9], defaults.serviceBoxes[9]);
  EXPECT_EQ(d.serviceBoxes[6], defaults.serviceBoxes[6]);
  EXPECT_EQ(d.serviceBoxes[3], glm::vec3(4.0f, 0.0f, -1.0f));
  EXPECT_EQ(d.netClip, "net");
  EXPECT_EQ(d.umpireClip, "umpire");
  EXPECT_EQ(d.gameStartClip, "murmur");
  for (const char* key : {"court.back_line_x", "court.singles_side_z", "shuttle.radius", "shuttle.mass",
                          "service_boxes.red_singles_odd", "service_boxes.blue_partner", "service_boxes.red_partner", "sounds.net", "sounds.umpire"})
    EXPECT_TRUE(Log::Contains(key, LogLevel::Error)) << key;
  // Accepted values must not be logged, so the error lines name only what was really replaced.
  for (const char* key : {"court.doubles_side_z", "shuttle.drag", "service_boxes.blue_singles_odd", "sounds.game_start"})
    EXPECT_FALSE(Log::Contains(key, LogLevel::Error)) << key;
}

}  // namespace
