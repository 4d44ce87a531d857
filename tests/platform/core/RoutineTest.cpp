#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace rp;

namespace {
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  Routine Count(std::string label, double seconds) {
    log->push_back(label + " start");
    co_await Wait(seconds);
    log->push_back(label + " end");
  }
};
}  // namespace

TEST(Routine, RunsToFirstWaitAtOnceAndResumesAfterWait) {
  Engine engine;
  std::vector<std::string> log;
  Recorder* rec = nullptr;
  engine.scenes().Register(0, "test", [&](Scene& s) {
    rec = &s.CreateObject("r").AddComponent<Recorder>();
    rec->log = &log;
  });
  engine.LoadSceneNow(0);
  rec->StartRoutine(rec->Count("a", 0.2));
  ASSERT_EQ(log.size(), 1u);
  engine.RunFrames(11);
  EXPECT_EQ(log.size(), 1u);
  engine.RunFrame();
  EXPECT_EQ(log.back(), "a end");
}
