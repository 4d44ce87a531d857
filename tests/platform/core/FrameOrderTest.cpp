// The frame's order, through the real loop: wake at load, start before the first update,
// fixed steps before OnFrame, routines after OnFrame, scene loads at the end of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace rp;

namespace {

// Probes and a recording subsystem append one string per callback to this shared list, and the
// order tests compare it whole with a literal list, so a missing, extra or swapped call fails. The
// fixture registers two scenes, but their builders run only when a scene is loaded. Tests clear
// the list between phases to look at one load or one frame alone. The clock tests at the end leave
// the list aside and check counters and time values instead.
std::vector<std::string> gEvents;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string name) : id(std::move(name)) {}
  void OnWake() override { gEvents.push_back(id + ".wake"); }
  void OnEnable() override { gEvents.push_back(id + ".enable"); }
  void OnStart() override {
    gEvents.push_back(id + ".start");
    // Tick runs at once to its first wait and logs nothing there, so the frame that starts a probe
    // shows no ".routine" entry; the first comes one frame later.
    StartRoutine(Tick());
  }
  void OnFixedStep() override { gEvents.push_back(id + ".fixed"); }
  void OnFrame() override { gEvents.push_back(id + ".frame"); }
  void OnDisable() override { gEvents.push_back(id + ".disable"); }
  // The loop has no exit, so this routine ends only when the engine drops it along with its
  // object.
  Routine Tick() {
    while (true) {
      co_await NextFrame();
      gEvents.push_back(id + ".routine");
    }
  }
};

struct RecordingSubsystem : Subsystem {
  void PollEvents() override { gEvents.push_back("poll"); }
  void PhysicsStep(float) override { gEvents.push_back("physics"); }
  void Render(Scene&) override { gEvents.push_back("render"); }
};

// A value that lives for the process, like the game's match configuration.
struct Carried {
  static inline int value = 0;
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives each fixture, so entries left by an earlier test must go first.
    gEvents.clear();
    engine.AddSubsystem(std::make_unique<RecordingSubsystem>());
    engine.scenes().Register(0, "first", [](Scene& s) {
      s.CreateObject("a").AddComponent<Probe>("a");
      // A wake must see references the builder wires after creating the object.
      s.CreateObject("b").AddComponent<Probe>("b");
      // Logged as the builder's last act: a wake that ran during building would land ahead of it.
      gEvents.push_back("built");
    });
    engine.scenes().Register(1, "second", [](Scene& s) {
      gEvents.push_back("second.build");
      s.CreateObject("c").AddComponent<Probe>("c");
    });
  }
  Engine engine;
};

}  // namespace

TEST_F(FrameOrder, WakeAfterBuildThenStartBeforeFirstUpdate) {
  engine.LoadSceneNow(0);
  // Waking and enabling are two passes over the scene: b has woken before a is enabled.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"built", "a.wake", "b.wake", "a.enable", "b.enable"}));
  gEvents.clear();
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"poll", "a.start", "b.start", "a.fixed", "b.fixed", "physics", "a.frame",
                                               "b.frame", "render"}));
  gEvents.clear();
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"poll", "a.fixed", "b.fixed", "physics", "a.frame", "b.frame",
                                               "a.routine", "b.routine", "render"}));
}

TEST_F(FrameOrder, SceneLoadTakesEffectAtTheEndOfTheFrameAndKeepsStatics) {
  engine.LoadSceneNow(0);
  engine.RunFrame();
  Carried::value = 42;
  gEvents.clear();
  SceneManager::LoadScene(1);
  // LoadScene only files a request; the active index stays 0 until the frame has run.
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  engine.RunFrame();
  // The whole frame still ran on scene 0; then its objects went and scene 1 was built.
  const std::vector<std::string> expected{"poll",      "a.fixed",   "b.fixed",      "physics", "a.frame", "b.frame",
                                          "a.routine", "b.routine", "render",       "a.disable", "b.disable",
                                          "second.build", "c.wake", "c.enable"};
  // The old scene's disables come before the new builder runs, and c has no start yet because that
  // waits for the next frame.
  EXPECT_EQ(gEvents, expected);
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  EXPECT_EQ(Carried::value, 42);
  EXPECT_EQ(SceneManager::Active()->Find("a"), nullptr);
  EXPECT_NE(SceneManager::Active()->Find("c"), nullptr);
}

TEST_F(FrameOrder, UnknownSceneIndexIsIgnored) {
  engine.LoadSceneNow(0);
  SceneManager::LoadScene(7);
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
}

TEST(FrameClock, HeadlessFramesAreExactlyOneSixtieth) {
  Engine engine;
  engine.scenes().Register(0, "empty", [](Scene&) {});
  engine.LoadSceneNow(0);
  engine.RunFrames(600);
  EXPECT_EQ(Time::frameCount, 600u);
  // 600 frames of 1/60 s add up to 10 s; the tolerance absorbs rounding in the sum.
  EXPECT_NEAR(Time::time, 10.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 60.0f);
}

namespace {
struct FixedCounter : Component {
  int fixed = 0;
  int frames = 0;
  void OnFixedStep() override { ++fixed; }
  void OnFrame() override { ++frames; }
};
}  // namespace

TEST(FrameClock, InactiveObjectsAndDisabledComponentsGetNoCalls) {
  Engine engine;
  FixedCounter* off = nullptr;
  FixedCounter* disabled = nullptr;
  FixedCounter* child = nullptr;
  // The builder fills these pointers during LoadSceneNow, so they are null before that call.
  engine.scenes().Register(0, "s", [&](Scene& s) {
    Object& parent = s.CreateObject("parent");
    off = &parent.AddComponent<FixedCounter>();
    child = &s.CreateObject("child", "Untagged", &parent).AddComponent<FixedCounter>();
    disabled = &s.CreateObject("d").AddComponent<FixedCounter>();
  });
  engine.LoadSceneNow(0);
  off->object().SetActive(false);
  disabled->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(off->frames, 0);
  EXPECT_EQ(child->frames, 0);  // inactive parent hides the child too
  EXPECT_EQ(disabled->fixed, 0);
  off->object().SetActive(true);
  engine.RunFrames(2);
  // Exactly 2, not 5: the three frames missed while inactive are not made up.
  EXPECT_EQ(off->frames, 2);
  EXPECT_EQ(child->frames, 2);
}

namespace {
// Logs its hooks; one kind has only OnFrame, one only OnFixedStep, one neither.
struct FrameOnly : Component {
  std::string id;
  std::function<void()> onFrame;
  explicit FrameOnly(std::string name) : id(std::move(name)) {}
  void OnFrame() override {
    gEvents.push_back(id + ".frame");
    if (onFrame) onFrame();
  }
};
struct StepOnly : Component {
  std::string id;
  explicit StepOnly(std::string name) : id(std::move(name)) {}
  void OnFixedStep() override { gEvents.push_back(id + ".fixed"); }
};
struct NoHooks : Component {};
}  // namespace

// The loops pass over components whose hooks are the empty defaults; whatever else is added,
// removed or switched on between or during loops still runs in attach order.
TEST(FrameClock, HooksRunInAttachOrderAsComponentsComeAndGo) {
  gEvents.clear();
  Engine engine;
  FrameOnly* first = nullptr;
  StepOnly* stepper = nullptr;
  FrameOnly* later = nullptr;
  engine.scenes().Register(0, "s", [&](Scene& s) {
    for (int i = 0; i < 3; ++i) s.CreateObject("quiet").AddComponent<NoHooks>();
    first = &s.CreateObject("first").AddComponent<FrameOnly>("first");
    stepper = &s.CreateObject("stepper").AddComponent<StepOnly>("stepper");
    s.CreateObject("quiet").AddComponent<NoHooks>();
    later = &s.CreateObject("later").AddComponent<FrameOnly>("later");
  });
  engine.LoadSceneNow(0);
  Scene& scene = *engine.scenes().active();
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"stepper.fixed", "first.frame", "later.frame"}));

  // Added during a frame: heard from the next loop on, after those attached before it.
  gEvents.clear();
  first->onFrame = [&] {
    first->onFrame = nullptr;
    scene.CreateObject("added").AddComponent<FrameOnly>("added");
    scene.CreateObject("addedStep").AddComponent<StepOnly>("addedStep");
  };
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"stepper.fixed", "first.frame", "later.frame"}));
  gEvents.clear();
  engine.RunFrame();
  EXPECT_EQ(gEvents,
            (std::vector<std::string>{"stepper.fixed", "addedStep.fixed", "first.frame", "later.frame", "added.frame"}));

  // Switched off, destroyed, and switched back on.
  gEvents.clear();
  later->SetEnabled(false);
  scene.Destroy(stepper->object());
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"addedStep.fixed", "first.frame", "added.frame"}));
  gEvents.clear();
  later->SetEnabled(true);
  engine.RunFrame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"addedStep.fixed", "first.frame", "later.frame", "added.frame"}));
}
