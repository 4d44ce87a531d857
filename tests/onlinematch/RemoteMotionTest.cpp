// The remote copy's smoothing: it plays the owner's path a little behind, between samples,
// ignores stale ones, and does not run off far when messages stop.
#include <gtest/gtest.h>

#include "onlinematch/RemoteMotion.h"

namespace rp::online {
namespace {

// The owner runs along x at 3 units/s and sends 30 samples a second.
MotionSample Running(double t) { return MotionSample{t, {3.0f * float(t), 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, 6}; }

constexpr double kLatency = 0.08;  // s, each message the same

TEST(RemoteMotion, PlaysThePathBetweenSamplesAFixedDelayBehind) {
  RemoteMotion m;
  EXPECT_FALSE(m.At(0.0)) << "nothing before the first sample";
  for (int i = 0; i <= 30; ++i) ASSERT_TRUE(m.Push(Running(i / 30.0), i / 30.0 + kLatency));
  // At local time T the copy shows the owner at T - latency - playback delay, between two
  // samples, on the owner's straight path.
  for (const double now : {0.5, 0.61, 0.777, 1.0}) {
    SCOPED_TRACE(now);
    const auto at = m.At(now);
    ASSERT_TRUE(at);
    const double shown = now - kLatency - RemoteMotion::kPlaybackDelay;
    EXPECT_NEAR(at->position.x, 3.0 * shown, 1e-4);
    EXPECT_EQ(at->animation, 6);
  }
  // Before the first sample's time: the first sample.
  EXPECT_FLOAT_EQ(m.At(0.05)->position.x, 0.0f);
}

TEST(RemoteMotion, LostAndReorderedSamplesChangeNothingButTheGaps) {
  RemoteMotion m;
  // Every third message lost; one old message arrives late.
  for (int i = 0; i <= 30; ++i)
    if (i % 3 != 1) m.Push(Running(i / 30.0), i / 30.0 + kLatency);
  EXPECT_FALSE(m.Push(Running(10 / 30.0), 1.2)) << "older than the newest: dropped";
  EXPECT_FALSE(m.Push(Running(1.0), 1.2)) << "a repeat: dropped";
  const auto at = m.At(0.7);
  ASSERT_TRUE(at);
  EXPECT_NEAR(at->position.x, 3.0 * (0.7 - kLatency - RemoteMotion::kPlaybackDelay), 1e-4)
      << "a straight path interpolates exactly over a gap";
}

TEST(RemoteMotion, AfterTheLastSampleItCarriesOnBrieflyThenStands) {
  RemoteMotion m;
  for (int i = 0; i <= 30; ++i) m.Push(Running(i / 30.0), i / 30.0 + kLatency);
  const double lastShownAt = 1.0 + kLatency + RemoteMotion::kPlaybackDelay;  // local time the newest plays
  EXPECT_NEAR(m.At(lastShownAt + 0.1)->position.x, 3.0 * 1.1, 1e-4) << "along the last velocity";
  const float capped = 3.0f * float(1.0 + RemoteMotion::kMaxExtrapolation);
  EXPECT_NEAR(m.At(lastShownAt + 2.0)->position.x, capped, 1e-4) << "no farther than the cap";
  EXPECT_NEAR(m.At(lastShownAt + 60.0)->position.x, capped, 1e-4);
}

TEST(RemoteMotion, TheClockOffsetFollowsTheFastestMessage) {
  RemoteMotion m;
  // The sender's clock is 100 s ahead; latency varies between 50 and 150 ms.
  for (int i = 0; i <= 60; ++i) {
    const double sent = 100.0 + i / 30.0;
    const double latency = (i % 2 == 0) ? 0.15 : 0.05;
    m.Push(Running(sent), sent - 100.0 + latency);
  }
  // With the fastest message's offset (-99.95) the copy plays sender time now + 99.95 - delay.
  const double now = 1.5;
  const double shown = now + 100.0 - 0.05 - RemoteMotion::kPlaybackDelay;
  EXPECT_NEAR(m.At(now)->position.x, 3.0 * shown, 1e-3);
  m.Clear();
  EXPECT_TRUE(m.empty());
  EXPECT_FALSE(m.At(now));
}

}  // namespace
}  // namespace rp::online
