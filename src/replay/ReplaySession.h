#pragma once
// Records a match into a replay, or plays one back, at the input-action layer: what every
// controller reads per frame. Recording takes the start values (register, generator, clock)
// when it begins, so it must begin after the match's configuration is written and before
// its scene is built; playing back puts those values back at the same moment.
//
//   Replay replay = NewReplay(ReplayKind::Singles);       // + the run's options
//   ReplayRecording recording = BeginRecording(input, replay);
//   ... build the scene, run the frames ...
//   FinishRecording(recording, replay);                   // frames and input into `replay`
#include <memory>
#include <optional>
#include <string>

#include "replay/ClockRecording.h"
#include "replay/InputRecording.h"
#include "replay/ReplayFile.h"

namespace rp {

class InputSystem;

struct ReplayRecording {
  std::shared_ptr<InputRecorder> recorder;
  std::shared_ptr<ClockRecorder> clock;
};

// Takes the start values into `replay` and records `input` (and the running engine's clock)
// from its next frame on.
ReplayRecording BeginRecording(InputSystem& input, Replay& replay);
void FinishRecording(const ReplayRecording& recording, Replay& replay);

struct ReplayPlayback {
  std::shared_ptr<InputPlayback> playback;
  std::shared_ptr<ClockPlayback> clock;
  bool finished() const { return !playback || playback->played() >= playback->frames(); }
};

// Puts the register values back (call before the engine is made, as the menu's choice is
// written before a match).
bool RestoreReplayStartValues(const Replay& replay, std::string* why);
// Puts the generator and the clock back and feeds `input` (and the running engine's clock) the
// recorded frames from its next
// frame on (call after the engine is made and before the scene is built). nullopt when the
// recording cannot be played (checked by ParseReplay already, so only a made-up replay).
std::optional<ReplayPlayback> BeginPlayback(InputSystem& input, const Replay& replay, std::string* why);

// A headless run's replay side: it plays `replay` back when there is one, else records into
// `recordInto` when that is given, else neither.
struct ReplaySide {
  std::optional<ReplayPlayback> playback;
  std::optional<ReplayRecording> recording;
  bool playbackFinished() const { return playback && playback->finished(); }
};
// False (with `why`) when `replay` cannot be played back.
bool BeginReplaySide(InputSystem& input, const Replay* replay, Replay* recordInto, ReplaySide& side, std::string* why);

}  // namespace rp
