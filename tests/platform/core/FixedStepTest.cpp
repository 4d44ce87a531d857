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
