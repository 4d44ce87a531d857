#pragma once
// Every frame's input actions of a match, change-coded: a frame that reads exactly as the
// one before it costs nothing, so a long match of mostly still sticks stays small.
//
// Encoding: one record per frame that differs from the frame before (the frame before the
// first is all zero): the varint gap in frames since the previous record (the first record's
// gap counts from frame -1, so it is at least 1), a byte with one bit per input player that
// changed, and per such player a byte of what changed (bit 0 the horizontal axis, bit 1 the
// vertical axis, bit 2 the buttons) followed by each changed axis as its 32 float bits and
// the buttons as one byte (held in bits 0..3, pressed this frame in bits 4..7). Axes compare
// by their bits, so even -0 against 0 is kept as it was read.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/input/InputFrame.h"

namespace rp {

// A match has at most this many frames (a day at 60 frames a second).
inline constexpr std::uint32_t kMaxRecordedFrames = 24u * 3600u * 60u;

class InputRecorder {
 public:
  void Add(const InputFrame& frame);
  std::uint32_t frames() const { return frames_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  InputFrame previous_{};
  std::uint32_t frames_ = 0;
  std::int64_t lastRecord_ = -1;
};

// A decoded recording, checked whole: every record inside the frame count, every axis a
// finite number in −1..1, no stray bits. Plays it back one frame at a time.
class InputPlayback {
 public:
  // nullopt when the bytes are not a recording of `frames` frames.
  static std::optional<InputPlayback> Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames);

  // The next frame's actions; false (and nothing written) once every frame has been played.
  bool Next(InputFrame& out);
  std::uint32_t frames() const { return frames_; }
  std::uint32_t played() const { return played_; }
  // Jumps back to the first frame.
  void Rewind();

 private:
  struct Change {
    std::uint32_t frame = 0;
    InputFrame state{};
  };
  std::vector<Change> changes_;
  std::uint32_t frames_ = 0;
  std::uint32_t played_ = 0;
  std::size_t nextChange_ = 0;
  InputFrame current_{};
};

}  // namespace rp
