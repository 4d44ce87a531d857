#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace rp;

namespace {
struct StepCounter : Component {
  int steps = 0;
  std::vector<int> perFrame;
  void OnFixedStep() override { ++steps; }
  void OnFrame() override {
    perFrame.push_back(steps);
    steps = 0;
  }
};
}  // namespace

// Headless frames are exactly one fixed step long; rounding between the float step and the
// double clock must never skip or double a step, early or late in a long run.
TEST(FixedStep, HeadlessFrameRunsExactlyOneStep) {
  Engine engine;
  StepCounter* counter = nullptr;
  engine.scenes().Register(0, "steps", [&](Scene& s) { counter = &s.CreateObject("c").AddComponent<StepCounter>(); });
  engine.LoadSceneNow(0);
  engine.RunFrames(20000);
  ASSERT_EQ(counter->perFrame.size(), 20000u);
  for (std::size_t i = 0; i < counter->perFrame.size(); ++i)
    ASSERT_EQ(counter->perFrame[i], 1) << "frame " << i + 1;
}

namespace {
struct FrameTimes : Component {
  std::vector<float> deltas;
  std::vector<bool> still;
  void OnFrame() override {
    deltas.push_back(Time::deltaTime);
    still.push_back(Time::standsStill());
  }
};
}  // namespace

// A frame runs whole steps, and its time is exactly those steps: a clock handed back frame
// by frame (a replay of a windowed match) gives every frame the same steps, time and stillness
// it had, and what the engine tells its tap is what ran.
TEST(FixedStep, AFedClockRunsItsStepsAndTheTapHearsThem) {
  Engine engine;
  StepCounter* counter = nullptr;
  FrameTimes* times = nullptr;
  engine.scenes().Register(0, "steps", [&](Scene& s) {
    Object& o = s.CreateObject("c");
    counter = &o.AddComponent<StepCounter>();
    times = &o.AddComponent<FrameTimes>();
  });
  engine.LoadSceneNow(0);
  const std::vector<FrameClock> fed = {{1, false}, {2, false}, {0, false}, {0, true}, {5, false}, {3, false}};
  std::size_t next = 0;
  std::vector<FrameClock> heard;
  engine.SetClockFeed([&](FrameClock& c) {
    if (next >= fed.size()) return false;
    c = fed[next++];
    return true;
  });
  engine.SetClockTap([&](const FrameClock& c) { heard.push_back(c); });
  const double start = Time::time;
  engine.RunFrames(int(fed.size()) + 2);
  ASSERT_EQ(counter->perFrame.size(), fed.size() + 2);
  int total = 0;
  for (std::size_t i = 0; i < fed.size(); ++i) {
    EXPECT_EQ(counter->perFrame[i], fed[i].steps) << "frame " << i;
    EXPECT_EQ(times->deltas[i], static_cast<float>(double(Time::fixedDeltaTime) * fed[i].steps)) << "frame " << i;
    EXPECT_EQ(times->still[i], fed[i].still) << "frame " << i;
    total += fed[i].steps;
  }
  // Past the feed's end the frames run one step each again.
  EXPECT_EQ(counter->perFrame[fed.size()], 1);
  EXPECT_EQ(counter->perFrame[fed.size() + 1], 1);
  EXPECT_NEAR(Time::time - start, double(Time::fixedDeltaTime) * (total + 2), 1e-9);
  ASSERT_EQ(heard.size(), fed.size() + 2);
  for (std::size_t i = 0; i < fed.size(); ++i) EXPECT_TRUE(heard[i] == fed[i]) << "frame " << i;
  EXPECT_TRUE((heard.back() == FrameClock{1, false}));
}

// A pause asked for in the middle of a frame takes hold from the next frame: every frame is
// wholly running or wholly still, as its recorded clock says.
TEST(FixedStep, GameTimeStandsStillFromTheFrameAfterThePause) {
  Engine engine;
  FrameTimes* times = nullptr;
  engine.scenes().Register(0, "steps", [&](Scene& s) { times = &s.CreateObject("c").AddComponent<FrameTimes>(); });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  Time::timeScale = 0.0f;
  EXPECT_FALSE(Time::standsStill()) << "this frame began running";
  engine.RunFrames(2);
  EXPECT_TRUE(Time::standsStill());
  EXPECT_EQ(times->deltas.back(), 0.0f);
  Time::timeScale = 1.0f;
  engine.RunFrame();
  EXPECT_FALSE(Time::standsStill());
  EXPECT_EQ((std::vector<bool>{false, true, true, false}), times->still);
}
