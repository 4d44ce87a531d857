// Routines: run at once to the first wait, several at a time, game and real-time waits,
// and they end with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace rp;

namespace {

// Its coroutines note their progress in a log, stamped with the frame number where timing matters.
// The fixture loads one scene and runs a frame, so the tests start their routines at frame 1, t =
// 1/60 s, and then step the engine by hand. With headless frames of fixed length, each wait ends
// on a frame that can be worked out and compared exactly.
struct Waiter : Component {
  std::vector<std::string> log;
  // The label is taken by value because the coroutine outlives the call that made it; a reference
  // to a temporary would dangle after the first wait.
  Routine After(std::string label, double seconds) {
    log.push_back(label + " begin");
    co_await Wait(seconds);
    log.push_back(label + " end@" + std::to_string(Time::frameCount));
  }
  Routine AfterRealtime(std::string label, double seconds) {
    co_await WaitRealtime(seconds);
    log.push_back(label + " end@" + std::to_string(Time::frameCount));
  }
  Routine Steps(int count) {
    for (int i = 0; i < count; ++i) {
      log.push_back("step " + std::to_string(i));
      co_await NextFrame();
    }
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register(0, "s", [this](Scene& s) { waiter = &s.CreateObject("w").AddComponent<Waiter>(); });
    engine.LoadSceneNow(0);
    engine.RunFrame();  // frame 1: start
  }
  Engine engine;
  Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(Routines, StartedRoutineRunsToItsFirstWaitInsideTheCaller) {
  waiter->StartRoutine(waiter->After("a", 0.2));
  EXPECT_EQ(waiter->log, std::vector<std::string>{"a begin"});
}

TEST_F(Routines, GameTimeWaitEndsAfterExactlyItsFrames) {
  waiter->StartRoutine(waiter->After("a", 0.2));  // at frame 1, t = 1/60
  // This reaches frame 12, t = 12/60 = 0.2 s, still short of the 0.2167 s the wait needs.
  engine.RunFrames(11);
  EXPECT_EQ(waiter->log.size(), 1u);
  engine.RunFrame();  // frame 13: t = 13/60 >= 1/60 + 0.2
  EXPECT_EQ(waiter->log.back(), "a end@13");
}

TEST_F(Routines, TwoInstancesOfOneRoutineRunSideBySide) {
  waiter->StartRoutine(waiter->After("long", 0.5));
  engine.RunFrames(6);
  waiter->StartRoutine(waiter->After("short", 0.1));
  engine.RunFrames(40);
  // The long wait is 30 frames from frame 1, so 31; the short one is 6 frames from frame 7, so 13.
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"long begin", "short begin", "short end@13", "long end@31"}));
}

TEST_F(Routines, RealTimeWaitIgnoresTimeScale) {
  Time::timeScale = 0.0f;  // paused game
  waiter->StartRoutine(waiter->After("game", 0.1));
  waiter->StartRoutine(waiter->AfterRealtime("real", 0.1));
  engine.RunFrames(10);
  // Game time stands still at scale 0, while 0.1 s of real time is 6 frames from frame 1. The
  // exact 7 needs a real-time clock that also moves 1/60 s per frame.
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"game begin", "real end@7"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrame) {
  waiter->StartRoutine(waiter->Steps(3));
  EXPECT_EQ(waiter->log.size(), 1u);
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(waiter->log, (std::vector<std::string>{"step 0", "step 1", "step 2"}));
  // Steps waits after its last entry too, so it takes a third resume to leave the loop and finish.
  engine.RunFrame();
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, DestroyedObjectEndsItsRoutines) {
  waiter->StartRoutine(waiter->After("a", 0.1));
  waiter->StartRoutine(waiter->Steps(100));
  EXPECT_EQ(engine.routines().count(), 2u);
  SceneManager::Active()->Destroy(waiter->object());
  engine.RunFrame();
  EXPECT_EQ(engine.routines().count(), 0u);
  EXPECT_EQ(SceneManager::Active()->FindAny("w"), nullptr);
}

TEST_F(Routines, DeactivatedObjectEndsItsRoutines) {
  waiter->StartRoutine(waiter->Steps(100));
  waiter->object().SetActive(false);
  // Deactivation drops the routine at once, with no frame run in between.
  EXPECT_EQ(engine.routines().count(), 0u);
  const auto logged = waiter->log.size();
  waiter->object().SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(waiter->log.size(), logged);
}

namespace {
struct SelfStopper : Component {
  int resumed = 0;
  Routine StopMyself() {
    co_await NextFrame();
    ++resumed;
    // The body carries on to the next co_await and is not resumed from there, so resumed stays at
    // 1. The engine must not free the coroutine's frame while this call is still running inside
    // it.
    object().SetActive(false);  // ends this very routine while it runs
    co_await NextFrame();
    ++resumed;
  }
};
}  // namespace

TEST(RoutineSafety, ARoutineMayDeactivateItsOwnObject) {
  Engine engine;
  SelfStopper* stopper = nullptr;
  engine.scenes().Register(0, "s", [&](Scene& s) { stopper = &s.CreateObject("x").AddComponent<SelfStopper>(); });
  engine.LoadSceneNow(0);
  stopper->StartRoutine(stopper->StopMyself());
  engine.RunFrames(5);
  EXPECT_EQ(stopper->resumed, 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}
