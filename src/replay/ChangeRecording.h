#pragma once
// A value read once a frame (a frame's input actions, a frame's clock), recorded change by
// change: a frame whose value reads as the one before it costs nothing.
//
// Encoding: one record per frame whose value differs from the frame before (the frame before
// the first holds Codec::Value{}): the varint gap in frames since the previous record (the
// first record's gap counts from frame -1, so it is at least 1), then the change as the codec
// writes it. The decoder refuses a record outside the frame count, a gap of 0, anything the
// codec refuses, and a record that changes nothing (no recorder writes one).
//
// A codec: `using Value`; `static bool Same(const Value&, const Value&)`; `static void
// Write(ReplayWriter&, const Value& now, const Value& before)` (only called when they differ);
// `static bool Read(ReplayReader&, Value& value)` (applies one written change to `value`;
// false when the bytes are not one).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "replay/ReplayBytes.h"

namespace rp {

// A match has at most this many frames (a day at 60 frames a second).
inline constexpr std::uint32_t kMaxRecordedFrames = 24u * 3600u * 60u;

template <class Codec>
class ChangeRecorder {
 public:
  using Value = typename Codec::Value;

  void Add(const Value& value) {
    if (!Codec::Same(value, previous_)) {
      ReplayWriter w;
      w.Varint(std::uint64_t(std::int64_t(frames_) - lastRecord_));
      Codec::Write(w, value, previous_);
      bytes_.insert(bytes_.end(), w.bytes().begin(), w.bytes().end());
      lastRecord_ = frames_;
      previous_ = value;
    }
    ++frames_;
  }
  std::uint32_t frames() const { return frames_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  Value previous_{};
  std::uint32_t frames_ = 0;
  std::int64_t lastRecord_ = -1;
};

// A decoded recording, checked whole; plays it back one frame at a time.
template <class Codec>
class ChangePlayback {
 public:
  using Value = typename Codec::Value;

  // nullopt when the bytes are not a recording of at most `frames` frames.
  static std::optional<ChangePlayback> Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames) {
    if (frames > kMaxRecordedFrames) return std::nullopt;
    ChangePlayback out;
    out.frames_ = frames;
    ReplayReader r(bytes);
    std::int64_t frame = -1;
    Value value{};
    while (r.ok() && !r.atEnd()) {
      const std::uint64_t gap = r.VarintUpTo(kMaxRecordedFrames);
      if (gap == 0 || frame + std::int64_t(gap) >= std::int64_t(frames)) return std::nullopt;
      frame += std::int64_t(gap);
      const Value before = value;
      if (!Codec::Read(r, value) || !r.ok() || Codec::Same(value, before)) return std::nullopt;
      out.changes_.push_back({std::uint32_t(frame), value});
    }
    if (!r.ok()) return std::nullopt;
    return out;
  }

  // The next frame's value; false (and nothing written) once every frame has been played.
  bool Next(Value& out) {
    if (played_ >= frames_) return false;
    if (nextChange_ < changes_.size() && changes_[nextChange_].frame == played_) current_ = changes_[nextChange_++].value;
    out = current_;
    ++played_;
    return true;
  }
  std::uint32_t frames() const { return frames_; }
  std::uint32_t played() const { return played_; }
  // Jumps back to the first frame.
  void Rewind() {
    played_ = 0;
    nextChange_ = 0;
    current_ = Value{};
  }

 private:
  struct Change {
    std::uint32_t frame = 0;
    Value value{};
  };
  std::vector<Change> changes_;
  std::uint32_t frames_ = 0;
  std::uint32_t played_ = 0;
  std::size_t nextChange_ = 0;
  Value current_{};
};

}  // namespace rp
