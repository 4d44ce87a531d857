// The recorded clock of a match: what a windowed match's frames ran, given back frame by frame.
#include <gtest/gtest.h>

#include "replay/ClockRecording.h"
#include "replay/ReplayBytes.h"

using namespace rp;

namespace {

// Records a mixed sequence, decodes it and compares frame by frame, then checks the encoded size
// of two long runs.
TEST(ClockRecording, GivesBackEveryFrameAndOneStepFramesCostNothing) {
  const std::vector<FrameClock> frames = {{1, false}, {1, false}, {2, false}, {0, false}, {0, true},
                                          {0, true},  {5, false}, {1, false}, {1, true},  {1, false}};
  ClockRecorder recorder;
  for (const FrameClock& c : frames) recorder.Add(c);
  // The bytes hold only changes of clock, so the frame count must be passed along to tell how far
  // the last clock lasts.
  std::optional<ClockPlayback> playback = ClockPlayback::Decode(recorder.bytes(), recorder.frames());
  ASSERT_TRUE(playback);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // No recorded frame has 9 steps, so a Next that returned true without filling in the clock
    // would fail the comparison.
    FrameClock got{9, true};
    ASSERT_TRUE(playback->Next(got));
    EXPECT_TRUE(got == frames[i]) << "frame " << i;
  }
  FrameClock past;
  EXPECT_FALSE(playback->Next(past));

  ClockRecorder headless;
  for (int i = 0; i < 36000; ++i) headless.Add(FrameClock{});
  EXPECT_TRUE(headless.bytes().empty());
  // A windowed minute that now and then runs two steps or none: two bytes a change.
  ClockRecorder windowed;
  // Each hundred frames changes clock three times, to 2, to 0 and back to 1, so 36 hundreds give
  // 108 records, 216 bytes.
  for (int i = 0; i < 3600; ++i) windowed.Add(FrameClock{std::uint8_t(i % 100 == 0 ? 2 : (i % 100 == 1 ? 0 : 1)), false});
  EXPECT_EQ(windowed.bytes().size(), 36u * 3u * 2u);
}

TEST(ClockRecording, RefusesWhatItWouldNeverWrite) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t frames;
  };
  // Gaps count from just before frame 0: with 10 frames, gap 1 is frame 0 and gap 11 would be
  // frame 10, one too far.
  const Case cases[] = {
      {"gap of zero", {0, 2}, 10},
      {"past the last frame", {11, 2}, 10},
      {"more steps than a frame runs", {1, 6}, 10},
      {"stray bits", {1, 0x12}, 10},
      {"a record that changes nothing", {1, 1}, 10},
      {"the same clock twice", {1, 2, 1, 2}, 10},
      {"cut inside a record", {1}, 10},
  };
  for (const Case& c : cases) EXPECT_FALSE(ClockPlayback::Decode(c.bytes, c.frames)) << c.name;
  EXPECT_TRUE(ClockPlayback::Decode(std::vector<std::uint8_t>{1, 2, 1, 1, 3, 8}, 10)) << "a sound one, for contrast";
}

}  // namespace
