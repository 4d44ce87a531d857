/*
 * Plays serves through the running engine: a scripted button press goes through the human
 * controller to the shuttle, the rally state, the figure's animation and the racquet sound.
 * ReadyToServe starts a match and places slot 1 with the service; the tests then press and run
 * frames until an event or a frame limit. PointsStatics is static state shared by the whole
 * program, so the server and gameStart are set after each Start.
 */
#include "players/SinglesMatchFixture.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "players/HumanController.h"
#include "players/PlayersData.h"
#include "scenes/CourtPlayerLook.h"

using namespace rp;
using namespace rp::testing;

namespace {

class ServeAndFlight : public SinglesMatchTest {
 protected:
  // Slot 1 has the service, stands on the serve spot and aims without error.
  void ReadyToServe(const glm::vec3& feet) {
    // Start comes first because the lines after it work on the match it sets up. The aim error
    // scales with inaccuracy, so zero makes the landing point repeatable, and the two frames let
    // the new position and service take effect before a press.
    Start(-1);
    PointsStatics::server = 1;
    PointsStatics::gameStart = false;
    Teleport(*match.slot1, feet);
    match.slot1->inaccuracy = 0.0f;
    engine.RunFrames(2);
  }
};

}  // namespace

TEST_F(ServeAndFlight, ZeroInaccuracyServesLandOnTheirMarkers) {
  struct Case {
    const char* button;
    glm::vec3 feet;
    int target;
  };
  // While serving, "Clear" plays the long serve and "Drop" the short one. A Red server at z < 0
  // uses markers 9 and 10, and one at z > 0 uses 11 and 12.
  const Case cases[] = {
      {"Clear", {-3.7f, 0.05f, -0.9f}, 10},
      {"Clear", {-3.7f, 0.05f, 0.9f}, 12},
      {"Drop", {-3.7f, 0.05f, -0.9f}, 9},
      {"Drop", {-3.7f, 0.05f, 0.9f}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " target " + std::to_string(c.target));
    ReadyToServe(c.feet);
    scripted().Press(0, c.button);
    landing->Arm();
    ASSERT_TRUE(engine.RunUntil([&] { return landing->landed; }, 300));
    const glm::vec3 marker = match.slot1->targets[static_cast<size_t>(c.target)]->position();
    EXPECT_EQ(match.slot1->targetX, c.target);
    EXPECT_EQ(landing->tag, "In");
    EXPECT_LT(std::hypot(landing->at.x - marker.x, landing->at.z - marker.z), 0.15f)
        << "landed at " << landing->at.x << ", " << landing->at.z;
  }
}

TEST_F(ServeAndFlight, TheServeMakesTheRallyLiveOneTenthOfASecondLater) {
  ReadyToServe({-3.7f, 0.05f, -0.9f});
  scripted().Press(0, "Clear");
  // The press is seen in the next frame; the serve happens in the physics step after it.
  ASSERT_TRUE(engine.RunUntil([&] { return match.points->lastHitter == "Player1"; }, 5));
  // Taken when the hit is first seen, with the shuttle already in play but gameStart still false.
  // The tolerance below allows one frame of a sixtieth of a second, because the state is only
  // polled between frames.
  const double servedAt = Time::time;
  EXPECT_FALSE(PointsStatics::gameStart);
  EXPECT_TRUE(match.shuttle->activeInHierarchy());
  ASSERT_TRUE(engine.RunUntil([] { return PointsStatics::gameStart; }, 30));
  EXPECT_NEAR(Time::time - servedAt, 0.1, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(match.slot1->currentShot, ShotKind::LongServe);
  // Only the press was paid for.
  EXPECT_NEAR(match.slot1->energy(), 99.0f, 0.5f);
}

TEST_F(ServeAndFlight, APressWithoutTheServiceDoesNothing) {
  Start(-1);
  PointsStatics::server = 2;
  PointsStatics::gameStart = false;
  engine.RunFrame();
  // Compared exactly after 20 frames: a press that serves costs about one unit, so an ignored one
  // must cost nothing.
  const float before = match.slot1->energy();
  scripted().Press(0, "Clear");
  scripted().Press(0, "Drop");
  engine.RunFrames(20);
  // The pointer form of the cast gives null if slot 1 is not driven by a person, and the assertion
  // then stops the test before detectHit is read.
  auto* person = dynamic_cast<HumanController*>(&match.slot1->controller());
  ASSERT_NE(person, nullptr);
  EXPECT_FALSE(person->detectHit);
  EXPECT_FLOAT_EQ(match.slot1->energy(), before);
  EXPECT_FALSE(match.shuttle->activeInHierarchy());
  EXPECT_NE(match.points->lastHitter, "Player1");
}

TEST_F(ServeAndFlight, TheServeSwingsTheFigureAndSoundsTheRacquet) {
  struct Case {
    const char* button;
    const char* clip;
    float volume, pitch;
  };
  // The same volumes and pitches that the RacquetSound test expects for LongServe and ShortServe,
  // here followed through to the audio source.
  const Case cases[] = {{"Clear", "hit_smash", 0.75f, 1.0f}, {"Drop", "hit_soft", 0.9f, 1.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ReadyToServe({-3.7f, 0.05f, -0.9f});
    const auto* look = match.slot1->object().GetComponent<CourtPlayerLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->animator->currentState(), "Serve Ready");
    scripted().Press(0, c.button);
    ASSERT_TRUE(engine.RunUntil([&] { return !hits.empty(); }, 5));
    EXPECT_EQ(look->animator->currentState(), "Life Swing");
    ASSERT_TRUE(look->racquetSound->clip);
    EXPECT_EQ(look->racquetSound->clip->name(), c.clip);
    EXPECT_FLOAT_EQ(look->racquetSound->volume, c.volume);
    EXPECT_FLOAT_EQ(look->racquetSound->pitch, c.pitch);
    // The wait above ends as soon as hits is not empty, so an entry left from this case would end
    // the next wait before its serve.
    hits.clear();
  }
}
