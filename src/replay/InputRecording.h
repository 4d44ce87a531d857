#pragma once
// Every frame's input actions of a match, change-coded (ChangeRecording.h): a frame that
// reads exactly as the one before it costs nothing, so a long match of mostly still sticks
// stays small.
//
// A change: a byte with one bit per input player that changed, and per such player a byte of
// what changed (bit 0 the horizontal axis, bit 1 the vertical axis, bit 2 the buttons)
// followed by each changed axis as its 32 float bits and the buttons as one byte (held in
// bits 0..3, pressed this frame in bits 4..7). Axes compare by their bits, so even -0 against
// 0 is kept as it was read. Every axis read back is a finite number in −1..1; no stray bits.
#include "platform/input/InputFrame.h"
#include "replay/ChangeRecording.h"

namespace rp {

struct InputChanges {
  using Value = InputFrame;
  static bool Same(const InputFrame& a, const InputFrame& b);
  static void Write(ReplayWriter& w, const InputFrame& now, const InputFrame& before);
  static bool Read(ReplayReader& r, InputFrame& frame);
};

using InputRecorder = ChangeRecorder<InputChanges>;
using InputPlayback = ChangePlayback<InputChanges>;
extern template class ChangeRecorder<InputChanges>;
extern template class ChangePlayback<InputChanges>;

}  // namespace rp
