#pragma once
// Every frame's clock of a match (Engine.h's FrameClock: the whole steps it ran and whether
// game time stood still), change-coded like the input (ChangeRecording.h): a headless match,
// one step a frame throughout, costs no bytes at all, and a windowed one a couple of bytes
// wherever a frame ran more or fewer steps than the one before.
//
// A change: a byte, the steps in bits 0..2 (at most FrameClock::kMaxSteps), bit 3 set when
// game time stood still. Other bits are never set.
#include "platform/core/Engine.h"
#include "replay/ChangeRecording.h"

namespace rp {

struct ClockChanges {
  using Value = FrameClock;
  static bool Same(const FrameClock& a, const FrameClock& b) { return a == b; }
  static void Write(ReplayWriter& w, const FrameClock& now, const FrameClock& before);
  static bool Read(ReplayReader& r, FrameClock& clock);
};

using ClockRecorder = ChangeRecorder<ClockChanges>;
using ClockPlayback = ChangePlayback<ClockChanges>;
extern template class ChangeRecorder<ClockChanges>;
extern template class ChangePlayback<ClockChanges>;

}  // namespace rp
