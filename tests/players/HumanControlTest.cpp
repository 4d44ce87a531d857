/*
 * Drives a person's controller with scripted buttons and sticks inside a running singles match and
 * checks what the player does with them: hits, swing locks, movement, jumps and energy. A scripted
 * input takes effect only when the engine runs its next frames, so each test sets the state,
 * presses, runs frames and then reads the result. The player's state lives in class statics and
 * the points object, which the tests also write directly to reach a situation without playing up
 * to it.
 */
#include "players/SinglesMatchFixture.h"

#include "platform/core/DataPath.h"
#include "players/HumanController.h"
#include "players/PlayersData.h"

using namespace rp;
using namespace rp::testing;

namespace {

// Slot 1 stands at (-5, 0, 0) in a live rally that slot 2 hit last; its overhead zone spans
// y 2.45 to 3.85 around x -4.7.
class HumanControl : public SinglesMatchTest {
 protected:
  void SetUp() override {
    SinglesMatchTest::SetUp();
    Start(-1);
    Teleport(*match.slot1, feet);
    Teleport(*match.slot2, {5.0f, 0.05f, 0.0f});
    // The rally is made live by hand instead of by a serve, and with slot 2 as last hitter slot 1
    // is allowed to hit.
    PointsStatics::gameStart = true;
    match.points->lastHitter = "Player2";
    engine.RunFrames(3);
  }
  // Drops the shuttle from rest above the zone's middle.
  void DropShuttleFrom(float height) { LiveShuttle({-4.7f, height, 0.0f}, glm::vec3(0.0f)); }
  // Stays true after a hit until lastHitter is set back, so a test with several cases has to reset
  // it before each one.
  bool Hit() const { return match.points->lastHitter == "Player1"; }

  const glm::vec3 feet{-5.0f, 0.05f, 0.0f};
};

}  // namespace

TEST_F(HumanControl, APressHitsOnlyIfTheShuttleArrivesWithinTheSwingWindow) {
  struct Case {
    float dropFrom;  // the zone's top is 3.85
    bool hits;
  };
  // From rest, 0.12 above the top takes 0.16 s to arrive, 0.35 above takes 0.27 s.
  const Case cases[] = {{3.97f, true}, {4.2f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropFrom);
    // The first case ends with slot 1 as last hitter, which would both block the next hit and make
    // Hit() true at once.
    match.points->lastHitter = "Player2";
    PointsStatics::gameStart = true;
    DropShuttleFrom(c.dropFrom);
    scripted().Press(0, "Clear");
    // 40 frames are 0.67 s, well beyond the 0.27 s the higher drop needs. The shuttle does reach
    // the zone in the second case; only the press has run out by then.
    engine.RunUntil([this] { return Hit(); }, 40);
    EXPECT_EQ(Hit(), c.hits);
    if (c.hits) {
      EXPECT_GT(shuttleBody().velocity().x, 5.0f) << "the clear flies toward the far half";
      EXPECT_EQ(match.slot1->currentShot, ShotKind::Clear);
    }
    engine.RunFrames(70);  // the swing lock ends
    PlayerMovementStatics::energyCurr = 100.0f;
  }
}

TEST_F(HumanControl, TwoButtonsInOneFramePayTwiceAndPlayTheFirst) {
  const float before = match.slot1->energy();
  DropShuttleFrom(3.2f);  // already inside the zone
  // One frame lets the zone notice the shuttle, so that both presses meet a stroke that is already
  // possible.
  engine.RunFrame();
  ASSERT_EQ(PlayerMovementStatics::strokePossible, 1);
  // The drop is pressed first on purpose: the outcome must follow the controller's order of
  // trying, not the order of the presses.
  scripted().Press(0, "Drop");
  scripted().Press(0, "Clear");
  ASSERT_TRUE(engine.RunUntil([this] { return Hit(); }, 5));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shot, ShotKind::Clear) << "clear is tried first; the drop finds its own name last";
  // Two presses (1 each) and one ordinary hit (6); a little came back while live.
  EXPECT_NEAR(match.slot1->energy(), before - 8.0f, 0.3f);
  auto* person = dynamic_cast<HumanController*>(&match.slot1->controller());
  ASSERT_NE(person, nullptr);
  EXPECT_FALSE(person->drop) << "the second request is consumed by the same step";
}

TEST_F(HumanControl, NoPlayerHitsTwiceInARow) {
  DropShuttleFrom(3.2f);
  match.points->lastHitter = "Player1";
  engine.RunFrame();
  // Set after the frame above, so that exactly the 12 frames below add energy. The tolerance of
  // 0.001 leaves no room for one more.
  PlayerMovementStatics::energyCurr = 50.0f;
  const float before = 50.0f + 12 * 0.05f * match.slot1->energyRegen;  // what 12 live frames give back
  scripted().Press(0, "Drive");
  // In these 0.2 s the shuttle falls only about 0.2 from its height of 3.2 and stays above the
  // zone's lower edge at 2.45, so it is in reach the whole time.
  engine.RunFrames(12);
  EXPECT_TRUE(hits.empty()) << "the shuttle just keeps falling";
  EXPECT_EQ(PlayerMovementStatics::strokePossible, 1) << "although it was in reach";
  EXPECT_NEAR(match.slot1->energy(), before - 1.0f, 1e-3f) << "the press is paid, no hit";
}

TEST_F(HumanControl, SwingLockLengthByStrokeState) {
  struct Case {
    int strokeState;
    float seconds;
  };
  // swingSpeed 0 in the shipped data, a two-person match (no racquet bonus applied).
  const Case cases[] = {{kOverhead, 0.5f}, {kDriveZone, 0.5f * 1.325f}, {kLiftZone, 0.875f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strokeState);
    // With the shuttle gone, the stroke state written on the next line stays as set and the press
    // cannot turn into a hit.
    match.shuttle->SetActive(false);
    PlayerMovementStatics::strokeState = c.strokeState;
    scripted().Press(0, "Drive");
    ASSERT_TRUE(engine.RunUntil([this] { return !match.slot1->AllowMovement(); }, 3));
    const double lockedAt = Time::time;
    ASSERT_TRUE(engine.RunUntil([this] { return match.slot1->AllowMovement(); }, 120));
    // The lock is seen to begin and end only at frame boundaries, hence the tolerance of one
    // frame. The longest expected lock, 0.875 s, fits well into the 120 frames allowed above.
    EXPECT_NEAR(Time::time - lockedAt, c.seconds, 1.0 / 60.0 + 1e-6);
  }
}

TEST_F(HumanControl, LockedOnTheGroundTheBodyStands) {
  match.shuttle->SetActive(false);
  scripted().SetAxis(0, "Move Vertical", 1.0f);
  scripted().Press(0, "Clear");
  engine.RunFrames(2);
  const float x = match.slot1->transform().position().x;
  // The stick stays pushed all the time. These frames end 22 frames or 0.37 s after the press,
  // inside even the shortest lock of 0.5 s; the 30 after them reach 0.87 s.
  engine.RunFrames(20);
  EXPECT_NEAR(match.slot1->transform().position().x, x, 1e-3f);
  engine.RunFrames(30);
  EXPECT_GT(match.slot1->transform().position().x, x + 0.3f) << "runs again once the lock is over";
}

TEST_F(HumanControl, StickMappingByViewAndSlot) {
  struct Case {
    const char* what;
    bool slot1;
    bool sideView;
    const char* axis;
    float value;
    float dx, dz;  // expected sign of the movement
  };
  // In the normal view the two slots face each other, so the same stick moves them in opposite
  // directions. In the side view both share the camera's directions, and their rows are equal.
  const Case cases[] = {
      {"slot 1 forward", true, false, "Move Vertical", 1, +1, 0},
      {"slot 1 right", true, false, "Move Horizontal", 1, 0, +1},
      {"slot 1 side view, horizontal", true, true, "Move Horizontal", 1, -1, 0},
      {"slot 1 side view, vertical", true, true, "Move Vertical", 1, 0, +1},
      {"slot 2 forward", false, false, "Move Vertical", 1, -1, 0},
      {"slot 2 right", false, false, "Move Horizontal", 1, 0, -1},
      {"slot 2 side view, horizontal", false, true, "Move Horizontal", 1, -1, 0},
      {"slot 2 side view, vertical", false, true, "Move Vertical", 1, 0, +1},
  };
  match.shuttle->SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SinglePlayerCameraStatics::altCamera = c.sideView;
    // The two slots have different types, so one branch is cast to the common base to give the
    // conditional a single reference type.
    CourtPlayerCore& p = c.slot1 ? static_cast<CourtPlayerCore&>(*match.slot1) : *match.slot2;
    Teleport(p, c.slot1 ? feet : glm::vec3(5.0f, 0.05f, 0.0f));
    engine.RunFrames(2);
    const glm::vec3 from = p.transform().position();
    scripted().SetAxis(c.slot1 ? 0 : 1, c.axis, c.value);
    engine.RunFrames(20);
    // Lets go of the stick, which would otherwise keep pushing in the following cases.
    scripted().Reset();
    const glm::vec3 d = p.transform().position() - from;
    // Compares the movement with its own size times the expected sign. A d.x of -0.8 with an
    // expected +1 is compared with 0.8 and fails; an expected 0 demands no movement along that
    // axis.
    EXPECT_NEAR(d.x, c.dx * std::fabs(d.x), 1e-4f);
    EXPECT_NEAR(d.z, c.dz * std::fabs(d.z), 1e-4f);
    EXPECT_GT(std::fabs(c.dx != 0 ? d.x : d.z), 0.5f) << "it moved";
    EXPECT_LT(std::fabs(c.dx != 0 ? d.z : d.x), 1e-3f) << "and only that way";
  }
}

TEST_F(HumanControl, EnergyFlowsBackOnlyInALiveRally) {
  match.shuttle->SetActive(false);
  PlayerMovementStatics::energyCurr = 50.0f;
  engine.RunFrames(60);
  EXPECT_NEAR(PlayerMovementStatics::energyCurr, 50.0f + 60 * 0.05f * match.slot1->energyRegen, 1e-3f);
  PointsStatics::gameStart = false;
  // Slot 2 is made the server, so slot 1 is not about to serve while the rally is stopped.
  PointsStatics::server = 2;
  const float before = PlayerMovementStatics::energyCurr;
  PlayerMovementStatics::energyCurr = 20.0f;
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(PlayerMovementStatics::energyCurr, 20.0f) << "nothing between rallies";
  // 20 lies in the band above 1 and up to 25, whose speed factor is 0.85.
  EXPECT_FLOAT_EQ(match.slot1->newSpd, match.slot1->speed * 0.85f) << "but the bands keep updating";
  EXPECT_GT(before, 50.0f);
}

TEST_F(HumanControl, HoldingJumpJumpsOnEveryLandingAndPaysEachTime) {
  match.shuttle->SetActive(false);
  PlayerMovementStatics::energyCurr = 100.0f;
  scripted().Hold(0, "Jump");
  float highest = 0.0f;
  for (int i = 0; i < 120; ++i) {
    engine.RunFrame();
    highest = std::max(highest, match.slot1->transform().position().y);
  }
  scripted().Release(0, "Jump");
  // The shipped body: a jump rises v² / 2g and lasts 2v / g (3 units/s and 9.8: 0.46 units,
  // 0.61 s), then the first grounded frame takes off again; 7 energy each, a little regained.
  const BodyData body = LoadPlayersData(DataPath("players.toml")).body;
  const float rise = body.jumpSpeed * body.jumpSpeed / (2.0f * body.gravity);
  // The body starts at a height of 0.05. The ten percent either way allow for movement in discrete
  // frames, and the upper limit would also catch a second jump in the air.
  EXPECT_GT(highest, 0.05f + 0.9f * rise);
  EXPECT_LT(highest, 0.05f + 1.1f * rise);
  const float cycle = 2.0f * body.jumpSpeed / body.gravity + 1.0f / 60.0f;
  // With 3 units/s and 9.8 a cycle takes about 0.63 s, so two seconds hold three full cycles. The
  // take-off at the start is added, which makes four.
  const int takeOffs = 1 + static_cast<int>(2.0f / cycle);
  ASSERT_GE(takeOffs, 2) << "two seconds hold more than one jump";
  // What 120 live frames give back is added to the visible loss to get the gross cost. Four jumps
  // make 28, and the tolerance of 7.5 allows for one jump more or less at the end.
  const float spent = 100.0f + 120 * 0.05f * match.slot1->energyRegen - PlayerMovementStatics::energyCurr;
  EXPECT_NEAR(spent, 7.0f * static_cast<float>(takeOffs), 7.5f);
}

// Another class's rule table on the same person: the training player's rally signal, swing
// lock and missing energy, and the online player's press without a swing window.
TEST_F(HumanControl, TheClassTableDecidesLiveSignalSwingLockAndEnergy) {
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  // Only the rule table changes. The body and its PlayerMovementStatics stay the same, so those
  // statics are still the ones to read below.
  match.slot1->SetRules(data.RulesFor("PlayerMovementTrain"));
  match.shuttle->SetActive(false);
  PointsStatics::gameStart = false;  // the referee's signal no longer counts
  TrainingSStatics::startTraining = true;
  TrainingSStatics::trainingType = "move";
  TrainingSStatics::timerOn = false;
  PlayerMovementStatics::energyCurr = 40.0f;
  scripted().Press(0, "Drive");
  engine.RunFrames(3);
  EXPECT_TRUE(match.slot1->AllowMovement()) << "the footwork clock is not running: no swing";

  TrainingSStatics::timerOn = true;
  PlayerMovementStatics::strokeState = kLiftZone;
  scripted().Press(0, "Drive");
  ASSERT_TRUE(engine.RunUntil([this] { return !match.slot1->AllowMovement(); }, 3));
  const double lockedAt = Time::time;
  ASSERT_TRUE(engine.RunUntil([this] { return match.slot1->AllowMovement(); }, 120));
  // The training table has a base of 0.45 and no shortening, so a lift locks for 0.45 * 1.75 =
  // 0.7875 s.
  EXPECT_NEAR(Time::time - lockedAt, 0.45 * 1.75, 1.0 / 60.0 + 1e-6);
  EXPECT_FLOAT_EQ(PlayerMovementStatics::energyCurr, 40.0f) << "no press cost and no regeneration";
  // An energy of 40 would lower the speed to 0.9 of its base if the bands applied.
  EXPECT_FLOAT_EQ(match.slot1->newSpd, match.slot1->speed) << "the base stats are played directly";
}

TEST_F(HumanControl, WithoutASwingWindowAPressWaitsForTheNextStep) {
  const PlayersData data = LoadPlayersData(DataPath("players.toml"));
  match.slot1->SetRules(data.RulesFor("NetworkPlayer"));
  auto* person = dynamic_cast<HumanController*>(&match.slot1->controller());
  ASSERT_NE(person, nullptr);
  // As server in a rally that is not yet live, slot 1 makes its press a serve.
  PointsStatics::server = 1;
  PointsStatics::gameStart = false;
  engine.RunFrame();
  scripted().Press(0, "Clear");
  // The run stops at the first frame with the hit, so the checks below see the state right after
  // that step. The table's start delay of 0 is what lets the rally be live already.
  ASSERT_TRUE(engine.RunUntil([this] { return Hit(); }, 5));
  EXPECT_TRUE(PointsStatics::gameStart) << "the serve makes the rally live in the same step";
  EXPECT_FALSE(person->detectHit) << "no window was opened";
  EXPECT_FALSE(person->longServe) << "the request is consumed";
}
