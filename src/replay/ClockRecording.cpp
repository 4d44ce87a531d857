#include "replay/ClockRecording.h"

#include "replay/InputRecording.h"
#include "replay/ReplayBytes.h"

namespace rp {
namespace {

constexpr std::uint8_t kStillBit = 8;

std::uint8_t ClockByte(const FrameClock& c) { return std::uint8_t(c.steps | (c.still ? kStillBit : 0)); }

}  // namespace

void ClockRecorder::Add(const FrameClock& clock) {
  if (!(clock == previous_)) {
    ReplayWriter w;
    w.Varint(std::uint64_t(std::int64_t(frames_) - lastRecord_));
    w.U8(ClockByte(clock));
    bytes_.insert(bytes_.end(), w.bytes().begin(), w.bytes().end());
    lastRecord_ = frames_;
    previous_ = clock;
  }
  ++frames_;
}

std::optional<ClockPlayback> ClockPlayback::Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames) {
  if (frames > kMaxRecordedFrames) return std::nullopt;
  ClockPlayback out;
  out.frames_ = frames;
  ReplayReader r(bytes);
  std::int64_t frame = -1;
  FrameClock previous{};
  while (r.ok() && !r.atEnd()) {
    const std::uint64_t gap = r.VarintUpTo(kMaxRecordedFrames);
    if (gap == 0 || frame + std::int64_t(gap) >= std::int64_t(frames)) return std::nullopt;
    frame += std::int64_t(gap);
    const std::uint8_t b = r.U8();
    if (!r.ok()) return std::nullopt;
    FrameClock clock;
    clock.steps = std::uint8_t(b & 7u);
    clock.still = (b & kStillBit) != 0;
    // Stray bits, too many steps, or a record that changes nothing would not be written.
    if ((b & ~std::uint8_t(15u)) != 0 || clock.steps > FrameClock::kMaxSteps || clock == previous) return std::nullopt;
    out.changes_.push_back({std::uint32_t(frame), clock});
    previous = clock;
  }
  if (!r.ok()) return std::nullopt;
  return out;
}

bool ClockPlayback::Next(FrameClock& out) {
  if (played_ >= frames_) return false;
  if (nextChange_ < changes_.size() && changes_[nextChange_].frame == played_) current_ = changes_[nextChange_++].clock;
  out = current_;
  ++played_;
  return true;
}

}  // namespace rp
