/*
 * Checks that player data loads with usable values and that the shots built on it cross the net.
 * Text or a file goes through the loader, which reports bad entries in the log and puts defaults
 * in their place, so the tests read both the log and the returned data. The log is shared by all
 * tests, hence it is cleared before each load whose messages matter. The last test feeds the
 * default shots and markers to the launch solver.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"
#include "players/PlayersData.h"
#include "players/ShotModel.h"

using namespace rp;

namespace {
void ExpectSameVec(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
  EXPECT_FLOAT_EQ(a.x, b.x) << what;
  EXPECT_FLOAT_EQ(a.y, b.y) << what;
  EXPECT_FLOAT_EQ(a.z, b.z) << what;
}
}  // namespace

TEST(PlayersData, ShippedFileReadsClean) {
  Log::Clear();
  const PlayersData file = LoadPlayersData(DataPath("players.toml"));
  EXPECT_FALSE(Log::Contains("players.toml", LogLevel::Error)) << "the shipped file must read without errors";
  EXPECT_GT(file.body.height, 0.0f);
  EXPECT_GT(file.body.overhead.size.y, 0.0f);
  EXPECT_FALSE(file.sounds.smashSound.empty());
}

TEST(PlayersData, MarkersAreMirroredAndFollowTheStickAndServeSides) {
  const PlayersData d = DefaultPlayersData();
  // Red aims at x > 0 and Blue at x < 0. Both x and z change sign, so Blue's markers are Red's
  // turned half a circle about the court's centre, and a forehand marker stays on the forehand
  // side for both.
  for (size_t i = 0; i < 13; ++i) {
    const glm::vec3 red = d.playerMovement.targets[i];
    const glm::vec3 blue = d.botMovement.targets[i];
    EXPECT_GT(red.x, 0.0f) << kTargetNames[i];
    EXPECT_LT(blue.x, 0.0f) << kTargetNames[i];
    EXPECT_FLOAT_EQ(blue.x, -red.x);
    EXPECT_FLOAT_EQ(blue.z, -red.z);
  }
  // Forehand on the side the positive stick points to; "From Right" serves go across.
  EXPECT_GT(d.playerMovement.targets[0].z, 0.0f);
  EXPECT_LT(d.playerMovement.targets[2].z, 0.0f);
  EXPECT_GT(d.playerMovement.targets[9].z, 0.0f) << "a Red server at z < 0 serves to z > 0";
  EXPECT_LT(d.botMovement.targets[9].z, 0.0f) << "a Blue server at z > 0 serves to z < 0";
}

TEST(PlayersData, BadValuesAreLoggedAndReplacedByDefaults) {
  struct Case {
    const char* what;
    const char* toml;
    // Part of the error that must be logged. It holds the key's name where there is one, so a
    // message that does not say which value is wrong fails the case.
    const char* logged;
  };
  const Case cases[] = {
      {"not TOML at all", "this is [ not toml", "players.toml"},
      {"angle of 90", "[PlayerMovement.shots]\nclear = { yForce = 90.0, xForce = 50.0 }\n", "shots.clear.yForce"},
      {"clear flatter than its high-shot cut", "[PlayerMovement.shots]\nclear = { yForce = 15.0 }\n",
       "shots.clear.yForce"},
      {"text for a number", "[body]\njumpSpeed = \"high\"\n", "body.jumpSpeed"},
      {"marker on the own half", "[PlayerMovement.targets]\n\"Back Middle\" = [-7.0, 0.0, 0.0]\n",
       "targets.Back Middle"},
      {"marker outside the side line", "[BotMovement.targets]\n\"Back Middle\" = [-7.0, 0.0, 3.6]\n",
       "targets.Back Middle"},
      {"vector of two", "[PlayerMovement]\nbasePosition = [1.0, 2.0]\n", "basePosition"},
      {"swing lock of zero length", "[PlayerMovement]\nswingSpeed = 0.5\n", "swingSpeed"},
      {"negative zone size", "[zones.overhead]\nsize = [1.0, -1.0, 1.0]\n", "zones.overhead.size"},
      {"infinite number", "[body]\ngravity = inf\n", "body.gravity"},
  };
  const PlayersData defaults = DefaultPlayersData();
  // Each field below is compared after every case, not just the one the case spoils, so a bad
  // value that disturbs its neighbours is caught too.
  for (const Case& c : cases) {
    Log::Clear();
    const PlayersData d = LoadPlayersDataFromString(c.toml);
    EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.what;
    EXPECT_FLOAT_EQ(d.playerMovement.shots.clear.yForce, defaults.playerMovement.shots.clear.yForce) << c.what;
    EXPECT_FLOAT_EQ(d.body.jumpSpeed, defaults.body.jumpSpeed) << c.what;
    EXPECT_FLOAT_EQ(d.body.gravity, defaults.body.gravity) << c.what;
    EXPECT_FLOAT_EQ(d.playerMovement.swingSpeed, defaults.playerMovement.swingSpeed) << c.what;
    // "Back Middle" is marker 1. For Red, x = -7 is refused because Red aims at x > 0; for Blue
    // that x is right and z = 3.6 alone gets the marker refused.
    ExpectSameVec(d.playerMovement.targets[1], defaults.playerMovement.targets[1], c.what);
    ExpectSameVec(d.botMovement.targets[1], defaults.botMovement.targets[1], c.what);
    ExpectSameVec(d.body.overhead.size, defaults.body.overhead.size, c.what);
  }
}

TEST(PlayersData, MissingFileGivesTheBuiltIns) {
  Log::Clear();
  // A path that cannot be found must still give playable data: the error is logged and the
  // built-in markers are returned, with one coordinate taken as a sample.
  const PlayersData d = LoadPlayersData("/nonexistent/players.toml");
  EXPECT_TRUE(Log::Contains("not found", LogLevel::Error));
  EXPECT_FLOAT_EQ(d.botMovement.targets[0].x, DefaultPlayersData().botMovement.targets[0].x);
}

TEST(PlayersData, EveryShotClearsTheNetFromTypicalContactPoints) {
  // Drag-free flights from the places each shot is usually struck, at zero aim error; the
  // trajectory must pass the net plane above its top (2.04) with a little room.
  const PlayersData d = DefaultPlayersData();
  const ShotSet& s = d.playerMovement.shots;
  struct Case {
    const char* what;
    ShotKind shot;
    int state;
    glm::vec3 from;
    int target;
  };
  const Case cases[] = {
      {"clear from the back, overhead", ShotKind::Clear, kOverhead, {-7.0f, 3.0f, 0}, 1},
      {"high clear", ShotKind::Clear, kOverhead, {-6.0f, 3.7f, 0}, 0},
      {"lift from the net", ShotKind::Clear, kLiftZone, {-1.5f, 0.5f, 0}, 1},
      {"drive from mid-court", ShotKind::Drive, kDriveZone, {-4.0f, 1.4f, 0}, 4},
      {"drive from deep", ShotKind::Drive, kDriveZone, {-7.0f, 1.4f, 1.0f}, 5},
      {"drop from the net, drive zone", ShotKind::Drop, kDriveZone, {-1.5f, 1.4f, 0}, 7},
      {"net lift from the lift zone", ShotKind::Drop, kLiftZone, {-1.0f, 0.5f, 0}, 7},
      {"drop from the lift zone, mid-court", ShotKind::Drop, kLiftZone, {-3.0f, 0.5f, 0}, 8},
      // A serve starts half a unit ahead of and above the feet of a server on its serve spot.
      {"short serve from the right", ShotKind::ShortServe, kOverhead, {-3.2f, 0.55f, -0.9f}, 9},
      {"short serve from the left", ShotKind::ShortServe, kOverhead, {-3.2f, 0.55f, 0.9f}, 11},
      {"long serve from the left", ShotKind::LongServe, kOverhead, {-3.2f, 0.55f, 0.9f}, 12},
  };
  for (const Case& c : cases) {
    const float angle = LaunchAngleDegrees(s.Get(c.shot), c.shot, c.state, c.from, 1.0f);
    // The solver takes the way from the contact point to the marker, not the marker's place on the
    // court.
    const glm::vec3 aim = d.playerMovement.targets[static_cast<size_t>(c.target)] - c.from;
    const LaunchSolution l = SolveLaunch(aim, angle, 9.81f, 1.0f);
    // A fallback launch is no solved flight to the marker, so its height at the net would prove
    // nothing. ASSERT leaves the whole test here, and the cases after it do not run.
    ASSERT_FALSE(l.fallback) << c.what;
    const glm::vec3 v = l.direction * l.speed;
    // The net stands at x = 0, so the time to reach it is the distance in x over the speed in x.
    // From x = -7 at 10 per second that is 0.7 s, in which gravity takes 0.5 * 9.81 * 0.49, about
    // 2.4, off the straight-line height.
    const float t = -c.from.x / v.x;
    const float yAtNet = c.from.y + v.y * t - 0.5f * 9.81f * t * t;
    EXPECT_GT(yAtNet, 2.04f + 0.1f) << c.what;
  }
}
