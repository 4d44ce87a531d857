/*
 * Packs a frame's clock into one byte and back, and instantiates the recorder and playback
 * templates for it.
 */
#include "replay/ClockRecording.h"

namespace rp {
namespace {

constexpr std::uint8_t kStillBit = 8;

}  // namespace

void ClockChanges::Write(ReplayWriter& w, const FrameClock& now, const FrameClock&) {
  w.U8(std::uint8_t(now.steps | (now.still ? kStillBit : 0)));
}

bool ClockChanges::Read(ReplayReader& r, FrameClock& clock) {
  const std::uint8_t b = r.U8();
  clock.steps = std::uint8_t(b & 7u);
  clock.still = (b & kStillBit) != 0;
  // Byte 9 is 1 step with still set; 16 has a stray bit and is refused.
  return (b & ~std::uint8_t(15u)) == 0 && clock.steps <= FrameClock::kMaxSteps;
}

template class ChangeRecorder<ClockChanges>;
template class ChangePlayback<ClockChanges>;

}  // namespace rp
