// The rally behind the main menu, played by the real frame loop on the real background scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "court/ResetShuttle.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/BackgroundBot.h"
#include "players/ShotModel.h"
#include "scenes/MenuBackground.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// One event of the rally, copied when it happens. A relaunch is stored with player 0 and -1 for
// targetX and strokeState, so loops must skip it before using either as an index.
struct Hit {
  int player;  // 1 or 2
  int targetX;
  int strokeState;
  glm::vec3 aimMarker;
  float publishedX, publishedZ;  // the hitter class's xTargetHitTo / zTargetHitTo
  double at;
};

// Loads the background scene and records strokes and relaunches in play order. The bots' state
// sits in class statics that outlive an engine, hence the reset before each load and again at
// teardown.
class MenuRally : public ::testing::Test {
 protected:
  MenuRally() {
    engine.AddSubsystem(std::make_unique<InputSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    // The builder runs on each load and overwrites the handles in rally, so references to bots,
    // shuttle or camera taken before a Load must not be used after it.
    engine.scenes().Register(0, "menu background", [this](Scene& s) { rally = BuildMenuBackground(s, false); });
    Load();
  }
  ~MenuRally() override { ResetRegisterForTests(); }

  // A fresh background, as when the menu loads.
  void Load() {
    ResetRegisterForTests();
    hits.clear();
    engine.LoadSceneNow(0);
    // Observers go on after the load because the builder has just filled rally with new bots;
    // those set on an earlier pair do not carry over.
    Watch(*rally.bot1, 1, BackgroundBot1Statics::xTargetHitTo, BackgroundBot1Statics::zTargetHitTo);
    Watch(*rally.bot2, 2, BackgroundBot2Statics::xTargetHitTo, BackgroundBot2Statics::zTargetHitTo);
    rally.relaunch->relaunched = [this] { hits.push_back({0, -1, -1, {}, 0, 0, Time::time}); };
  }

  // x and z are captured by reference to the class statics, so the observer reads the aim point as
  // it stands at the hit. Captured by value, they would hold what was there at load time.
  void Watch(CourtPlayerCore& player, int number, const float& x, const float& z) {
    player.hitObserver = [this, number, &x, &z](const CourtPlayerCore& p, const HitOutcome&) {
      const glm::vec3 marker = p.targets[static_cast<std::size_t>(p.targetX)]->position();
      hits.push_back({number, p.targetX, p.strokeState(), marker, x, z, Time::time});
    };
  }

  // The tests count 60 frames as one second, so Frames(180) is three seconds of play.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }

  glm::vec3 Pos(CourtPlayerCore& p) { return p.transform().position(); }

  // Takes the shuttle out of play, far above the court, so that nothing lands or is struck.
  void ParkShuttle() {
    rally.shuttle->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    rally.shuttle->transform.SetPosition({0.0f, 40.0f, 30.0f});
    rally.shuttle->SetActive(false);
  }

  // Hangs the shuttle still at a spot, in play.
  void HangShuttle(const glm::vec3& at) {
    rally.shuttle->SetActive(true);
    rally.shuttle->transform.SetPosition(at);
    rally.shuttle->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
  }

  Engine engine;
  MenuBackground rally;
  std::vector<Hit> hits;  // player 0: a relaunch after a landing
};

TEST_F(MenuRally, Bot1PlaysFirstAndAgainAfterEveryLanding) {
  engine.RunFrame();
  EXPECT_EQ(BackgroundBot1Statics::lastHitter, "bot2") << "slot 1 must play the first shot";
  EXPECT_TRUE(BackgroundBot1Statics::delayStarted);
  EXPECT_FALSE(BackgroundBot2Statics::delayStarted) << "BackgroundBot2 waits";

  Frames(60 * 90);
  // Indexed by player number, so slot 0 stays unused.
  int landings = 0, shots[3] = {0, 0, 0};
  int previous = 0;  // who played the last shot; 0 at the start and after a landing
  for (const Hit& h : hits) {
    if (h.player == 0) {
      ++landings;
      previous = 0;
      continue;
    }
    ++shots[h.player];
    // The order 1, 2, 1, landing, 1 passes; 1, 2, 2 fails here, and so does a 2 straight after a
    // landing.
    if (previous == 0) EXPECT_EQ(h.player, 1) << "first shot at " << h.at << " s";
    else EXPECT_NE(h.player, previous) << "the same player twice in a row at " << h.at << " s";
    previous = h.player;
  }
  // These minimums keep the loop above from passing on a rally that hardly ran.
  EXPECT_GE(landings, 2);
  EXPECT_GT(shots[1], 10);
  EXPECT_GT(shots[2], 10);
}

TEST_F(MenuRally, AimsOnlyAtCornersAndDropsAndPublishesTheExactPoint) {
  Frames(60 * 120);
  std::set<int> chosen[3];
  for (const Hit& h : hits) {
    if (h.player == 0) continue;
    chosen[h.player].insert(h.targetX);
    EXPECT_NE(h.targetX, 1) << "player " << h.player;
    EXPECT_NE(h.targetX, 4) << "player " << h.player;
    EXPECT_LE(h.targetX, 8) << "they never serve";
    // No aim error: the point the other runs to is the marker itself.
    EXPECT_EQ(h.publishedX, h.aimMarker.x);
    EXPECT_EQ(h.publishedZ, h.aimMarker.z);
  }
  for (int p : {1, 2}) {
    // Targets 0 and 2 count as clears, 6 to 8 as drops. Targets 3 and 5 are allowed but not
    // required.
    EXPECT_TRUE(chosen[p].count(0) || chosen[p].count(2)) << "player " << p << " never cleared";
    EXPECT_TRUE(chosen[p].count(6) || chosen[p].count(7) || chosen[p].count(8)) << "player " << p << " never dropped";
  }
}

TEST_F(MenuRally, ChasesTheScaledAimPointOfTheOthersShot) {
  struct Run {
    int runner;     // 1 or 2
    glm::vec2 aim;  // the other class's aim point (x, z)
    glm::vec2 expected;
  };
  // The first row works out as 2.2 * 0.85 = 1.87 and 1.9 * 0.95 = 1.805, the second as 7.7 * 0.8 =
  // 6.16 and 2.1 * 0.9 = 1.89. The last two mirror them for the other bot.
  const Run runs[] = {
      {2, {2.2f, 1.9f}, {1.87f, 1.805f}},    // x <= 3: 85 % and 95 %
      {2, {7.7f, -2.1f}, {6.16f, -1.89f}},   // deep: 80 % and 90 %
      {1, {-2.2f, -1.9f}, {-1.87f, -1.805f}},
      {1, {-7.7f, 2.1f}, {-6.16f, 1.89f}},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.runner == 1 ? "BackgroundBot1" : "BackgroundBot2");
    Load();
    engine.RunFrame();
    // With the shuttle out of play no new stroke can replace the aim point and last hitter written
    // below.
    ParkShuttle();
    if (r.runner == 2) {
      BackgroundBot1Statics::xTargetHitTo = r.aim.x;
      BackgroundBot1Statics::zTargetHitTo = r.aim.y;
      // Both bots read whose turn it is from this one static: naming bot1 sends bot2 running, and
      // the other way round.
      BackgroundBot1Statics::lastHitter = "bot1";
    } else {
      BackgroundBot2Statics::xTargetHitTo = r.aim.x;
      BackgroundBot2Statics::zTargetHitTo = r.aim.y;
      BackgroundBot1Statics::lastHitter = "bot2";
    }
    // The two bots have different types, so one side is cast to the shared base to give the
    // conditional a common type.
    CourtPlayerCore& runner = r.runner == 1 ? static_cast<CourtPlayerCore&>(*rally.bot1) : *rally.bot2;
    Frames(180);
    EXPECT_NEAR(Pos(runner).x, r.expected.x, 0.02f);
    EXPECT_NEAR(Pos(runner).z, r.expected.y, 0.02f);
  }
}

TEST_F(MenuRally, CloseShuttleIsFollowedBeforeTheDelayEndsAFarOneWaitsForIt) {
  struct Case {
    const char* what;
    glm::vec3 offset;  // from BackgroundBot2, high enough that it does not jump for it
    bool followsAtOnce;
  };
  // Across the floor both offsets are about 1.2 long (the first is the root of 0.81 + 0.64), so a
  // plain distance check could not separate them. Closeness is judged on each axis.
  const Case cases[] = {
      {"within 1.0 along and across", {-0.9f, 9.0f, 0.8f}, true},
      {"1.2 along: waits for the delay", {-1.2f, 9.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    Frames(5);  // both bodies come to stand on the floor
    BackgroundBot1Statics::lastHitter = "bot1";
    // False means the reaction delay has yet to run out. It is set after the settling frames,
    // which may have changed it.
    BackgroundBot2Statics::delayStarted = false;
    BackgroundBot1Statics::xTargetHitTo = 1.5f;  // where a far wait ends up running
    BackgroundBot1Statics::zTargetHitTo = -2.0f;
    const glm::vec3 start = Pos(*rally.bot2);
    HangShuttle(start + c.offset);
    Frames(4);  // 0.067 s: the 0.1 s delay is still running
    EXPECT_FALSE(BackgroundBot2Statics::delayStarted);
    const glm::vec3 moved = Pos(*rally.bot2) - start;
    if (c.followsAtOnce) {
      EXPECT_LT(moved.x, -0.05f) << "toward the shuttle along";
      EXPECT_GT(moved.z, 0.05f) << "toward the shuttle across";
    } else {
      EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
      EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
      // Seven frames in all, about 0.117 s, just past the delay.
      Frames(3);
      EXPECT_TRUE(BackgroundBot2Statics::delayStarted) << "0.1 s after the first far frame";
    }
  }
}

TEST_F(MenuRally, SwingLockStopsAGroundedPlayerUntilItEnds) {
  engine.RunFrame();
  ParkShuttle();
  BackgroundBot1Statics::lastHitter = "bot1";
  // Marks the delay as over, so the bot runs at once.
  BackgroundBot2Statics::delayStarted = true;
  BackgroundBot1Statics::xTargetHitTo = 7.7f;
  BackgroundBot1Statics::zTargetHitTo = 2.1f;
  Frames(10);
  ASSERT_TRUE(rally.bot2->characterController()->isGrounded());
  const glm::vec3 running = Pos(*rally.bot2);
  Frames(2);
  // Proves the bot was moving, so that standing still below can be put down to the lock.
  ASSERT_GT(glm::length(Pos(*rally.bot2) - running), 0.1f) << "it runs toward the clear";

  BackgroundBot2Statics::allowMovement = false;
  const glm::vec3 locked = Pos(*rally.bot2);
  Frames(20);
  EXPECT_NEAR(Pos(*rally.bot2).x, locked.x, 1e-4f);
  EXPECT_NEAR(Pos(*rally.bot2).z, locked.z, 1e-4f);

  BackgroundBot2Statics::allowMovement = true;
  Frames(2);
  EXPECT_GT(glm::length(Pos(*rally.bot2) - locked), 0.1f) << "free again, it runs on at once";
}

TEST_F(MenuRally, EveryHitLocksTheHitterForAQuarterSecondTimesItsZoneFactor) {
  // Follow the rally; after each hit, find when the hitter's class may move again.
  const float lag[] = {1.0f, 1.25f, 1.5f};
  int checked = 0;
  std::size_t seen = 0;
  while (checked < 6 && Time::time < 120.0) {
    engine.RunFrame();
    for (; seen < hits.size(); ++seen) {
      // A copy, because the frames run below can add to hits and move its storage.
      const Hit h = hits[seen];
      if (h.player == 0) continue;
      bool& allow = h.player == 1 ? BackgroundBot1Statics::allowMovement : BackgroundBot2Statics::allowMovement;
      EXPECT_FALSE(allow) << "locked by its hit at " << h.at << " s";
      // Stroke state 1 gives 0.25 * 1.25 = 0.3125 s, or 18.75 frames; the tolerance of one and a
      // half frames covers the rounding to whole frames.
      const double expected = 0.25 * lag[h.strokeState];
      int frames = 0;
      // The cap ends the wait if the lock is never released; the time check then fails.
      while (!allow && frames < 60) {
        engine.RunFrame();
        ++frames;
      }
      EXPECT_NEAR(Time::time - h.at, expected, 1.5 / 60.0) << "stroke state " << h.strokeState;
      ++checked;
      // The break skips the loop's own increment, so the next new hit is still examined.
      seen = hits.size();  // hits made while waiting are not timed
      break;
    }
  }
  EXPECT_EQ(checked, 6);
}

TEST_F(MenuRally, CameraCirclesTheCourtWhileTheRallyRuns) {
  engine.RunFrame();
  const Transform& cam = rally.camera->transform;
  const glm::vec3 target = engine.scenes().active()->FindAny(MenuBackgroundNames::kCameraTarget)->transform.position();
  auto flat = [&](glm::vec3 p) { return glm::vec2(p.x - target.x, p.z - target.z); };
  const glm::vec2 start = flat(cam.position());
  Frames(600);
  const glm::vec2 later = flat(cam.position());
  EXPECT_NEAR(glm::length(later), glm::length(start), 0.05f) << "a circle round the court, not a drift";
  // acos gives an unsigned angle up to half a turn, so this measures how far the camera went, not
  // which way.
  const float turned = std::acos(glm::dot(glm::normalize(start), glm::normalize(later)));
  // Angle is arc over radius: ten seconds at one unit each is 10 units, which on a radius of 20
  // would be 0.5 radians.
  EXPECT_NEAR(turned, 10.0f / glm::length(start), 0.02f) << "one unit of arc per second";
  // A dot product above 0.999 means within about 2.6 degrees of the target.
  EXPECT_GT(glm::dot(cam.forward(), glm::normalize(target - cam.position())), 0.999f) << "facing the court";
  EXPECT_FALSE(hits.empty()) << "the rally ran meanwhile";
}

}  // namespace
