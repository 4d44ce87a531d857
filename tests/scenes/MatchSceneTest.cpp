/*
 * Plays the match scene headless and checks how shuttle landings, net touches, racquet zones and
 * faults turn into scores, messages and scene changes. A test first sets `extra` and any static
 * state the scene needs, then calls Start to build the scene and fetch its objects, then usually
 * Launch, and steps the engine frame by frame. Much of the checked state sits in statics shared by
 * the whole process, which is why SetUp begins with a reset. A landing first raises flags; the
 * Points component then reads them in its own frame, awards the rally and clears them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "court/NetHitSound.h"
#include "court/Shuttle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "progression/SaveSystem.h"
#include "scenes/MatchScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/TempFolder.h"
#include "presentation/CrowdCheer.h"
#include "presentation/RefereeSignals.h"
#include "presentation/Scoreboard.h"

using namespace rp;

namespace {

// The real match scene under the real physics world, headless, with an empty stand-in for
// the main menu. `extra` adds bodies or zones to the scene for one test.
class MatchSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(5);
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.scenes().Register(0, "menu stand-in", [](Scene& s) { s.CreateObject("Menu"); });
    // The builder lambda runs when the scene is loaded, not here, so it sees whatever `extra`
    // holds by then. A test must therefore assign `extra` before it calls Start.
    engine.scenes().Register(kMatchSceneIndex, "match", [this](Scene& s) {
      BuildMatchScene(s);
      if (extra) extra(s);
    });
  }

  // Loads the match, runs one frame and looks up the objects the tests share. The three pointers
  // are null until this has run.
  void Start() {
    engine.LoadSceneNow(kMatchSceneIndex);
    engine.RunFrame();
    Scene& s = *engine.scenes().active();
    points = s.FindComponent<Points>();
    shuttle = s.FindAny("Shuttle");
    ASSERT_NE(points, nullptr);
    ASSERT_NE(shuttle, nullptr);
    body = shuttle->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
  }

  // Puts the shuttle at rest at `at` and lets it fall.
  void Launch(const glm::vec3& at, const glm::vec3& velocity = glm::vec3(0.0f)) {
    shuttle->transform.SetPosition(at);
    shuttle->SetActive(true);
    body->SetVelocity(velocity);
  }

  // Runs until the shuttle has touched a landing collider; false if it never did.
  bool RunUntilLanded(int maxFrames = 240) {
    // Cleared first because a flag left by an earlier drop would end the wait at once, before the
    // new drop has touched anything.
    ResetShuttleStatics::landed = false;
    return engine.RunUntil([] { return ResetShuttleStatics::landed; }, maxFrames);
  }

  // Adds a box centred on `at` with full edge lengths `size`: centre y 3.5 and height 1 cover y 3
  // to 4. With `trigger` false it is a solid body, with true a zone the shuttle passes through.
  static Object& Block(Scene& s, const char* name, const char* tag, glm::vec3 at, glm::vec3 size, bool trigger) {
    Object& o = s.CreateObject(name, tag);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
  }

  // Declared before the engine, so it is constructed first and destroyed after it: the engine
  // lives entirely within the sandbox's lifetime.
  rp::test::StoreSandbox sandbox;
  Engine engine;
  std::function<void(Scene&)> extra;
  Points* points = nullptr;
  Object* shuttle = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(MatchSceneTest, BuildsTheCourtTheShuttleAndTheReferee) {
  Start();
  Scene& s = *engine.scenes().active();
  EXPECT_EQ(shuttle->tag, "Shuttle");
  // The shuttle is switched off until play begins, so Launch has to activate it.
  EXPECT_FALSE(shuttle->activeSelf());
  auto* sphere = shuttle->GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_GE(sphere->radius(), 0.03f);
  EXPECT_LE(sphere->radius(), 0.05f);
  // A sphere this small can cross a thin collider between two physics steps; continuous collision
  // detection catches that.
  EXPECT_TRUE(body->continuousCollision());
  EXPECT_NE(shuttle->GetComponent<Shuttle>(), nullptr);
  ASSERT_NE(s.FindAny("Points"), nullptr);
  EXPECT_EQ(s.FindAny("Points")->GetComponent<Points>(), points);
  ASSERT_NE(s.FindAny("Net"), nullptr);
  EXPECT_NE(s.FindAny("Net")->GetComponent<NetHitSound>(), nullptr);
  EXPECT_EQ(points->serviceBoxes.size(), 10u);
  EXPECT_EQ(points->redServicePoints.size(), 2u);
  EXPECT_EQ(points->blueServicePoints.size(), 2u);
  EXPECT_TRUE(points->singlesBounds->activeSelf());
  EXPECT_FALSE(points->doublesBounds->activeSelf());
  for (const char* name : {"RedGlow", "BlueGlow", "YellowGlow", "GreenGlow", "Shadow", "RefLeft", "RefRight"}) {
    ASSERT_NE(s.FindAny(name), nullptr) << name;
    EXPECT_FALSE(s.FindAny(name)->activeSelf()) << name;
  }
  // Both sets of bounds are checked, including the inactive doubles set. Each comparison adds 0 or
  // 1, so the sums count the children carrying each tag.
  for (Object* bounds : {points->singlesBounds, points->doublesBounds}) {
    int in = 0, in2 = 0, out = 0;
    for (Object* piece : bounds->children()) {
      in += piece->tag == "In";
      in2 += piece->tag == "In2";
      out += piece->tag == "Out";
    }
    EXPECT_EQ(in, 1);
    EXPECT_EQ(in2, 1);
    EXPECT_GE(out, 1);
  }
}

TEST_F(MatchSceneTest, PiecesAreDrawnAndSounded) {
  Start();
  Scene& s = *engine.scenes().active();
  for (const char* name : {"Shuttle", "RedGlow", "BlueGlow", "YellowGlow", "GreenGlow", "Shadow", "RefLeft",
                           "RefRight", "CourtSurface", "NetMesh"}) {
    ASSERT_NE(s.FindAny(name), nullptr) << name;
    EXPECT_NE(s.FindAny(name)->GetComponentInChildren<MeshRenderer>(), nullptr) << name;
  }
  const auto* signals = points->object().GetComponent<RefereeSignals>();
  const auto* crowd = points->object().GetComponent<CrowdCheer>();
  ASSERT_TRUE(signals && crowd);
  ASSERT_NE(signals->umpireSound, nullptr);
  ASSERT_TRUE(signals->umpireSound->clip);
  EXPECT_EQ(signals->umpireSound->clip->name(), "umpire");
  ASSERT_TRUE(crowd->gameSound);
  EXPECT_EQ(crowd->gameSound->name(), "cheer");
  EXPECT_EQ(crowd->audienceSound->clip, crowd->gameSound) << "the crowd played the game's start";
  AudioSource* net = s.FindAny("Net")->GetComponent<NetHitSound>()->netSound;
  ASSERT_TRUE(net && net->clip);
  EXPECT_EQ(net->clip->name(), "net");
}

// One drop and its expected result. The three flags, the message and the score apply only to a
// live rally; `trainingLanded` is expected with or without one.
struct DropCase {
  const char* what;
  bool doubles;
  glm::vec3 at;
  const char* lastHitter;
  bool in, in2, out;
  DrillLanding trainingLanded;
  const char* message;
  bool redScores;
};

// GoogleTest finds this overload by argument lookup and prints the case's description instead of
// the raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }

// Red's half is at negative x, Blue's at positive x. A landing in a half scores against that
// half's side, while an out scores against the last hitter: Player1 hitting out gives Blue the
// point. z 3.8 is out in singles but in for doubles. The body rows drop from y 3 onto a box whose
// top is at y 2, and touching it counts as landing in that half.
const DropCase kDrops[] = {
    {"Blue court", false, {4.0f, 1.0f, 0.5f}, "Player1", true, false, false, DrillLanding::CoachHalf, "IN! Red wins a point!", true},
    {"Red court", false, {-4.0f, 1.0f, -0.5f}, "Player2", false, true, false, DrillLanding::PlayerHalf, "IN! Blue wins a point!", false},
    {"behind Blue", false, {10.0f, 1.0f, 0.0f}, "Player1", false, false, true, DrillLanding::OutsideCourt, "OUT! Blue wins a point!", false},
    {"far past the out floors", false, {-30.0f, 1.0f, 25.0f}, "Player2", false, false, true, DrillLanding::OutsideCourt, "OUT! Red wins a point!",
     true},
    {"beside Red", false, {-4.0f, 1.0f, -5.0f}, "Player2", false, false, true, DrillLanding::OutsideCourt, "OUT! Red wins a point!", true},
    {"singles alley", false, {4.0f, 1.0f, 3.8f}, "Player1", false, false, true, DrillLanding::OutsideCourt, "OUT! Blue wins a point!", false},
    {"doubles alley", true, {4.0f, 1.0f, 3.8f}, "Player1", true, false, false, DrillLanding::CoachHalf, "IN! Red wins a point!", true},
    {"Blue body", false, {6.0f, 3.0f, 1.0f}, "Player1", true, false, false, DrillLanding::CoachHalf, "IN! Red wins a point!", true},
    {"Red body", false, {-6.0f, 3.0f, 1.0f}, "Player2", false, true, false, DrillLanding::PlayerHalf, "IN! Blue wins a point!", false},
};

class Drops : public MatchSceneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, LandingSetsItsFlagWhileLiveAndTheNextFrameAwardsIt) {
  const DropCase& c = GetParam();
  // Set after SetUp's reset and before Start, so the scene is built and its first frame runs with
  // the right kind of court.
  PointsStatics::doublesOn = c.doubles;
  extra = [](Scene& s) {
    Block(s, "BlueBody", "BotCollision", {6.0f, 1.0f, 1.0f}, {0.6f, 2.0f, 0.6f}, false);
    Block(s, "RedBody", "PlayerCollision", {-6.0f, 1.0f, 1.0f}, {0.6f, 2.0f, 0.6f}, false);
  };
  Start();
  // The dead pass comes first: the score must still be 0 after it, so the live pass can expect
  // exactly one point in total.
  for (bool live : {false, true}) {
    SCOPED_TRACE(live ? "live rally" : "no live rally");
    // Without this, the value left by the first pass would satisfy the check in the second even if
    // that landing wrote nothing.
    TrainingSStatics::landed = DrillLanding::FeedUnderWay;  // no landing writes it
    points->lastHitter = c.lastHitter;
    PointsStatics::gameStart = live;
    points->SetEnabled(false);  // look at the flags before the referee does
    Launch(c.at);
    ASSERT_TRUE(RunUntilLanded());
    EXPECT_EQ(PointsStatics::landedIn, live && c.in);
    EXPECT_EQ(PointsStatics::landedIn2, live && c.in2);
    EXPECT_EQ(PointsStatics::landedOut, live && c.out);
    EXPECT_EQ(TrainingSStatics::landed, c.trainingLanded);
    points->SetEnabled(true);
    // The referee gets one frame with the flags still standing. In a live rally that frame awards
    // the point, hides the shuttle and lowers all three flags; otherwise the score stays at 0.
    engine.RunFrame();
    if (!live) {
      EXPECT_EQ(points->redScore() + points->blueScore(), 0);
      shuttle->SetActive(false);
      continue;
    }
    EXPECT_EQ(points->redScore(), c.redScores ? 1 : 0);
    EXPECT_EQ(points->blueScore(), c.redScores ? 0 : 1);
    EXPECT_EQ(Scoreboard::Of(*points)->winText, c.message);
    EXPECT_FALSE(shuttle->activeSelf());
    EXPECT_FALSE(PointsStatics::landedIn || PointsStatics::landedIn2 || PointsStatics::landedOut);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanding, Drops, ::testing::ValuesIn(kDrops), [](const auto& param) {
  std::string name = param.param.what;
  // GoogleTest accepts only letters, digits and underscores in parameter names, so "Blue court"
  // becomes "Blue_court". The cast matters because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

TEST_F(MatchSceneTest, DoubleHitEndsTheRallyBeforeTheShuttleLands) {
  PointsStatics::doublesOn = true;
  Start();
  points->lastHitter = "Player3";
  PointsStatics::server = 1;
  // Starting at y 5 and moving upwards, the shuttle cannot reach the floor in the two frames that
  // follow, so the point can only come from the hit count.
  Launch({-3.0f, 5.0f, 0.0f}, {0.0f, 4.0f, 0.0f});
  engine.RunFrame();
  PointsStatics::gameStart = true;
  PointsStatics::redHits = 2;
  engine.RunFrame();
  EXPECT_EQ(Scoreboard::Of(*points)->winText, "FAULT! Blue wins a point!");
  EXPECT_EQ(points->blueScore(), 1);
  EXPECT_FALSE(shuttle->activeSelf());
  EXPECT_FALSE(PointsStatics::landedIn2);
}

// Into the net from Red's side: the net slows it and plays its sound; it drops on Red's own
// court and Blue wins the rally.
TEST_F(MatchSceneTest, NetTouchSlowsTheShuttleAndTheFloorJudges) {
  Start();
  AudioSource* netSound = engine.scenes().active()->FindAny("Net")->GetComponent<NetHitSound>()->netSound;
  ASSERT_NE(netSound, nullptr);
  // The sound is checked only after the shuttle has dropped from the net to the floor, so the clip
  // must be long enough to be still playing then.
  netSound->clip = AudioClip::FromFloat("net", std::vector<float>(8000, 0.0f), 8000);  // 1 s
  points->lastHitter = "Player1";
  PointsStatics::gameStart = true;
  Launch({-1.0f, 1.6f, 0.0f}, {8.0f, 0.5f, 0.0f});
  ASSERT_TRUE(RunUntilLanded());
  engine.RunFrame();
  EXPECT_TRUE(netSound->isPlaying());
  EXPECT_EQ(Scoreboard::Of(*points)->winText, "IN! Blue wins a point!");
}

// A shuttle dropping onto the tape never stays there: it rolls off and lands on one side.
TEST_F(MatchSceneTest, NothingRestsOnTheNetOrItsPosts) {
  Start();
  // Each drop starts at most 0.02 from the net plane x = 0, and the sign of x decides the side it
  // must come down on.
  for (glm::vec3 at : {glm::vec3(0.007f, 2.6f, 1.02f), glm::vec3(-0.004f, 2.6f, -2.5f), glm::vec3(0.01f, 2.6f, 4.07f),
                       glm::vec3(-0.02f, 2.6f, -4.07f)}) {
    SCOPED_TRACE(::testing::Message() << "dropped at x " << at.x << " z " << at.z);
    TrainingSStatics::landed = DrillLanding::FeedUnderWay;  // no landing writes it
    Launch(at);
    // The limit is raised from the default 240 frames to leave time for rolling off the net.
    ASSERT_TRUE(RunUntilLanded(600)) << "still at " << shuttle->transform.position().y;
    // At z 4.07 the landing is outside the singles court whatever x is. At z -2.5 with x -0.004 it
    // must be the player's half, and at z 1.02 with x 0.007 the coach's half.
    EXPECT_EQ(TrainingSStatics::landed, std::abs(at.z) > 3.46f ? DrillLanding::OutsideCourt
                                            : (at.x < 0.0f ? DrillLanding::PlayerHalf : DrillLanding::CoachHalf)) << "singles court";
    shuttle->SetActive(false);
  }
}

TEST_F(MatchSceneTest, RacquetZoneGivesStrokeAndGlowUntilTheShuttleLeaves) {
  // The zone spans y 2.5 to 3.5, and the shuttle is released above it at y 4, so it enters and
  // leaves the zone while falling.
  extra = [](Scene& s) { Block(s, "Slot1Overhead", "p1_Overhead", {-4.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true); };
  Start();
  Object* redGlow = engine.scenes().active()->FindAny("RedGlow");
  Launch({-4.0f, 4.0f, 0.0f});
  bool sawStroke = false;
  bool sawGlow = false;
  for (int i = 0; i < 120 && !ResetShuttleStatics::landed; ++i) {
    engine.RunFrame();
    if (PlayerMovementStatics::strokePossible == 1) {
      sawStroke = true;
      EXPECT_EQ(PlayerMovementStatics::strokeState, 0);
      EXPECT_EQ(DubP1MoveStatics::strokePossible, 1);
      // Accumulated over the frames because the glow need not be lit in the same frame in which
      // the stroke first becomes possible.
      sawGlow = sawGlow || redGlow->activeSelf();
    }
  }
  // The checks inside the loop run only while a stroke is possible; this proves that they ran at
  // all.
  EXPECT_TRUE(sawStroke);
  EXPECT_TRUE(sawGlow);
  EXPECT_TRUE(ResetShuttleStatics::landed);
  EXPECT_EQ(PlayerMovementStatics::strokePossible, 0);
  // The stroke flag must already be down at landing, while the glow is given one more frame to
  // follow it.
  engine.RunFrame();
  EXPECT_FALSE(redGlow->activeSelf());
}

// Falling through slot 1's overhead zone into its drive zone below: the drive zone gives
// stroke 1, and leaving the overhead zone afterwards clears the stroke although the shuttle
// is still inside the drive zone.
TEST_F(MatchSceneTest, LeavingOverheadAfterEnteringDriveClearsTheStroke) {
  extra = [](Scene& s) {
    Block(s, "Slot1Overhead", "p1_Overhead", {-4.0f, 3.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);   // y 3..4
    Block(s, "Slot1Drive", "p1_Drive", {-4.0f, 2.75f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);        // y 2.25..3.25
  };
  Start();
  Launch({-4.0f, 4.6f, 0.0f});
  std::vector<int> states;  // stroke state + 10 x possible, recorded when it changes
  bool clearedInsideDrive = false;
  for (int i = 0; i < 120 && !ResetShuttleStatics::landed; ++i) {
    engine.RunFrame();
    const int code = PlayerMovementStatics::strokeState + 10 * PlayerMovementStatics::strokePossible;
    // Only changes are stored, so the expected list does not depend on how many frames the shuttle
    // spends in each zone.
    if (states.empty() || states.back() != code) states.push_back(code);
    const float y = shuttle->transform.position().y;
    // The window lies below the overhead zone's floor at 3 and above the drive zone's at 2.25,
    // with at least 0.05 to spare for the shuttle's radius. The opening 0 cannot match, since the
    // shuttle is then still above y 4.
    if (!states.empty() && states.back() == 0 && y > 2.35f && y < 2.95f) clearedInsideDrive = true;
  }
  // 0 is above both zones, 10 is overhead (possible, stroke 0), 11 is drive (possible, stroke 1),
  // and the last 0 comes on leaving the overhead zone.
  EXPECT_EQ(states, (std::vector<int>{0, 10, 11, 0}));
  EXPECT_TRUE(clearedInsideDrive);
}

// The red marker shows only while the shuttle is over Red's half: not on the net plane.
TEST_F(MatchSceneTest, RedGlowNeedsTheShuttleOverRedsHalf) {
  Start();
  Object* redGlow = engine.scenes().active()->FindAny("RedGlow");
  Launch({0.0f, 4.0f, 0.0f});
  // The zone is reported by a direct call, as this scene has no zone collider there. That leaves
  // the shuttle's x as the only thing that differs between the two glow checks.
  shuttle->GetComponent<Shuttle>()->ZoneEntered("p1_Drive");
  engine.RunFrame();
  EXPECT_FALSE(redGlow->activeSelf());
  const glm::vec3 at = shuttle->transform.position();
  // Height and depth are kept and x moves by only 0.01, which shows that x = 0 itself does not
  // count as Red's half.
  shuttle->transform.SetPosition({-0.01f, at.y, at.z});
  engine.RunFrame();
  EXPECT_TRUE(redGlow->activeSelf());
  EXPECT_NEAR(redGlow->transform.position().x, -0.01f, 1e-4f) << "the marker sits on the shuttle";
}

TEST_F(MatchSceneTest, MatchEndSavesClearsTheLengthAndReturnsToTheMenu) {
  Start();
  // No shuttle is flown: raising the landing flag by hand is enough for the referee to award Red a
  // point. It is raised anew each round because awarding lowers it.
  for (int i = 0; i < 7; ++i) {
    points->lastHitter = "Player1";
    PointsStatics::gameStart = true;
    PointsStatics::landedIn = true;
    engine.RunFrame();
  }
  EXPECT_EQ(Scoreboard::Of(*points)->winText, "Red wins this match!");
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
  EXPECT_EQ(PointsStatics::gamesToWin, 0);
  EXPECT_TRUE(std::filesystem::exists(sandbox.data() / SaveSystem::kFileName));
  // The return to the menu is delayed: the match must still be active after these 100 frames, and
  // scene 0 must take over within the next 40. The winner text is read earlier, while the match
  // scene still exists.
  engine.RunFrames(100);
  EXPECT_EQ(engine.scenes().activeIndex(), kMatchSceneIndex);
  ASSERT_TRUE(engine.RunUntil([&] { return engine.scenes().activeIndex() == 0; }, 40));
}

}  // namespace
