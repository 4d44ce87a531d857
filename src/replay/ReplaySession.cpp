/*
 * Hooks recorders, or players made from recorded bytes, into the input system and the running
 * engine's clock through callbacks. The callbacks and the returned handles share ownership of
 * those objects, so dropping the handle does not leave a callback dangling. Finishing a recording
 * copies its bytes into the replay. Playback takes two calls: the register values go back first,
 * then the generator, the clock and the two feeds.
 */
#include "replay/ReplaySession.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "replay/RandomState.h"
#include "replay/RegisterSnapshot.h"

namespace rp {

ReplayRecording BeginRecording(InputSystem& input, Replay& replay) {
  replay.startValues = CaptureRegister();
  replay.randomState = CaptureRandomState();
  replay.startTime = Time::time;
  ReplayRecording recording{std::make_shared<InputRecorder>(), std::make_shared<ClockRecorder>()};
  input.SetRecorder([recorder = recording.recorder](const InputFrame& frame) {
    // Frames past the limit are dropped here and in the clock tap below, so an overlong match
    // keeps its beginning.
    if (recorder->frames() < kMaxRecordedFrames) recorder->Add(frame);
  });
  if (Engine* engine = Engine::Current())
    engine->SetClockTap([clock = recording.clock](const FrameClock& frame) {
      if (clock->frames() < kMaxRecordedFrames) clock->Add(frame);
    });
  return recording;
}

void FinishRecording(const ReplayRecording& recording, Replay& replay) {
  if (!recording.recorder) return;
  replay.frames = recording.recorder->frames();
  replay.input = recording.recorder->bytes();
  // The clock is told of a frame before its input is read, so a recording taken between the
  // two has one clock more than input frames: that frame never ran.
  replay.clock.clear();
  if (recording.clock) {
    // The recorded bytes cannot simply be cut, so they are decoded and added again up to the
    // input's length: 501 clock frames with 500 input frames give 500.
    const std::optional<ClockPlayback> clock = ClockPlayback::Decode(recording.clock->bytes(), recording.clock->frames());
    ClockRecorder trimmed;
    if (clock) {
      ClockPlayback play = *clock;
      FrameClock c;
      while (trimmed.frames() < replay.frames && play.Next(c)) trimmed.Add(c);
    }
    replay.clock = trimmed.bytes();
  }
}

bool RestoreReplayStartValues(const Replay& replay, std::string* why) { return RestoreRegister(replay.startValues, why); }

std::optional<ReplayPlayback> BeginPlayback(InputSystem& input, const Replay& replay, std::string* why) {
  // Decoded first, so damaged input is refused before the generator, the clock or the feeds are
  // touched.
  std::optional<InputPlayback> decoded = InputPlayback::Decode(replay.input, replay.frames);
  if (!decoded) {
    if (why) *why = "its recorded input is damaged";
    return std::nullopt;
  }
  // An empty state is no error: the generator is then left as it stands.
  if (!replay.randomState.empty() && !RestoreRandomState(replay.randomState)) {
    if (why) *why = "its generator state is damaged";
    return std::nullopt;
  }
  std::optional<ClockPlayback> clock = ClockPlayback::Decode(replay.clock, replay.frames);
  if (!clock) {
    if (why) *why = "its recorded clock is damaged";
    return std::nullopt;
  }
  Time::time = replay.startTime;
  ReplayPlayback playback{std::make_shared<InputPlayback>(std::move(*decoded)),
                          std::make_shared<ClockPlayback>(std::move(*clock))};
  input.SetPlayback([p = playback.playback](InputFrame& frame) { return p->Next(frame); });
  if (Engine* engine = Engine::Current())
    engine->SetClockFeed([c = playback.clock](FrameClock& frame) { return c->Next(frame); });
  return playback;
}

bool BeginReplaySide(InputSystem& input, const Replay* replay, Replay* recordInto, ReplaySide& side, std::string* why) {
  // Playback wins when both are given, and a playback that fails does not turn into a recording.
  if (replay) {
    side.playback = BeginPlayback(input, *replay, why);
    return side.playback.has_value();
  }
  if (recordInto) side.recording = BeginRecording(input, *recordInto);
  return true;
}

}  // namespace rp
