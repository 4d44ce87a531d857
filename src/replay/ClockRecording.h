#pragma once
// Every frame's clock of a match (Engine.h's FrameClock: the whole steps it ran and whether
// game time stood still), change-coded like the input: a headless match, one step a frame
// throughout, costs no bytes at all, and a windowed one a couple of bytes wherever a frame
// ran more or fewer steps than the one before.
//
// Encoding: one record per frame whose clock differs from the frame before (the frame before
// the first ran one step, not still): the varint gap in frames since the previous record (the
// first counts from frame -1, so it is at least 1) and a byte: the steps in bits 0..2 (at most
// FrameClock::kMaxSteps), bit 3 set when game time stood still. Other bits are never set.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Engine.h"

namespace rp {

class ClockRecorder {
 public:
  void Add(const FrameClock& clock);
  std::uint32_t frames() const { return frames_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  FrameClock previous_{};
  std::uint32_t frames_ = 0;
  std::int64_t lastRecord_ = -1;
};

// A decoded clock recording, checked whole; plays it back one frame at a time.
class ClockPlayback {
 public:
  // nullopt when the bytes are not a clock recording of at most `frames` frames.
  static std::optional<ClockPlayback> Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames);

  // The next frame's clock; false once every frame has been played.
  bool Next(FrameClock& out);

 private:
  struct Change {
    std::uint32_t frame = 0;
    FrameClock clock{};
  };
  std::vector<Change> changes_;
  std::uint32_t frames_ = 0;
  std::uint32_t played_ = 0;
  std::size_t nextChange_ = 0;
  FrameClock current_{};
};

}  // namespace rp
