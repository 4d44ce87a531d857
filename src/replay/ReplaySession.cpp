#include "replay/ReplaySession.h"

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "replay/RandomState.h"
#include "replay/RegisterSnapshot.h"

namespace rp {

ReplayRecording BeginRecording(InputSystem& input, Replay& replay) {
  replay.startValues = CaptureRegister();
  replay.randomState = CaptureRandomState();
  replay.startTime = Time::time;
  ReplayRecording recording{std::make_shared<InputRecorder>()};
  input.SetRecorder([recorder = recording.recorder](const InputFrame& frame) {
    if (recorder->frames() < kMaxRecordedFrames) recorder->Add(frame);
  });
  return recording;
}

void FinishRecording(const ReplayRecording& recording, Replay& replay) {
  if (!recording.recorder) return;
  replay.frames = recording.recorder->frames();
  replay.input = recording.recorder->bytes();
}

bool RestoreReplayStartValues(const Replay& replay, std::string* why) { return RestoreRegister(replay.startValues, why); }

std::optional<ReplayPlayback> BeginPlayback(InputSystem& input, const Replay& replay, std::string* why) {
  std::optional<InputPlayback> decoded = InputPlayback::Decode(replay.input, replay.frames);
  if (!decoded) {
    if (why) *why = "its recorded input is damaged";
    return std::nullopt;
  }
  if (!replay.randomState.empty() && !RestoreRandomState(replay.randomState)) {
    if (why) *why = "its generator state is damaged";
    return std::nullopt;
  }
  Time::time = replay.startTime;
  ReplayPlayback playback{std::make_shared<InputPlayback>(std::move(*decoded))};
  input.SetPlayback([p = playback.playback](InputFrame& frame) { return p->Next(frame); });
  return playback;
}

bool BeginReplaySide(InputSystem& input, const Replay* replay, Replay* recordInto, ReplaySide& side, std::string* why) {
  if (replay) {
    side.playback = BeginPlayback(input, *replay, why);
    return side.playback.has_value();
  }
  if (recordInto) side.recording = BeginRecording(input, *recordInto);
  return true;
}

}  // namespace rp
