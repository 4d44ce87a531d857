/*
 * Runs the demo scene without a window and judges it by the lines of text that it reports. RunDemo
 * collects those lines from a seeded engine, and Count searches them, so the tests can check
 * events, their order and repeatability.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/DemoScene.h"

using namespace rp;
using ::testing::HasSubstr;

namespace {

std::vector<std::string> RunDemo(std::uint64_t seed, int frames) {
  Engine engine({.headless = true, .seed = seed});
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.scenes().Register(0, "Demo", BuildDemoScene);
  engine.LoadSceneNow(0);
  std::vector<std::string> lines;
  // The reporter exists only once the scene is loaded, and it must be hooked up before the first
  // frame or early events would be lost.
  engine.scenes().active()->FindComponent<DemoReporter>()->report = [&](const std::string& l) { lines.push_back(l); };
  engine.RunFrames(frames);
  return lines;
}

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
  int n = 0;
  // The comparison adds 0 or 1, so a line counts once however often it contains the fragment.
  for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
  return n;
}

}  // namespace

// The ball starts left of the gate, moving right: in four seconds it bounces several times
// and passes the gate once, entering before it leaves.
TEST(DemoScene, BallBouncesAndPassesTheGate) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const auto lines = RunDemo(seed, 240);
    EXPECT_GE(Count(lines, "Ball bounced on Floor"), 2) << "seed " << seed;
    // Exactly one match is required here because the search below keeps only the last index it
    // finds.
    ASSERT_EQ(Count(lines, "Ball entered Gate"), 1) << "seed " << seed;
    ASSERT_EQ(Count(lines, "Ball left Gate"), 1) << "seed " << seed;
    std::size_t entered = 0, left = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find("entered Gate") != std::string::npos) entered = i;
      if (lines[i].find("left Gate") != std::string::npos) left = i;
    }
    EXPECT_LT(entered, left);
    EXPECT_THAT(lines.front(), ::testing::StartsWith("step "));
  }
}

TEST(DemoScene, SameSeedSameRunOtherSeedOtherRun) {
  // Each call builds a new engine, so equal output shows that nothing carries over from one run to
  // the next.
  EXPECT_EQ(RunDemo(7, 240), RunDemo(7, 240));
  EXPECT_NE(RunDemo(7, 240), RunDemo(8, 240));
}

TEST(DemoScene, HeadlessRunPrintsOneLinePerEvent) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunHeadlessDemo(240, 1), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, HasSubstr("Ball entered Gate\n"));
  EXPECT_THAT(out, HasSubstr("Ball bounced on Floor\n"));
  // A bad frame count runs nothing and still ends cleanly.
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunHeadlessDemo(-5, 1), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}
