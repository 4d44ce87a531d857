#include "replay/InputRecording.h"

#include <bit>
#include <cmath>

#include "replay/ReplayBytes.h"

namespace rp {
namespace {

constexpr std::uint8_t kAxisBit0 = 1, kButtonsBit = 4;

std::uint8_t ButtonsByte(const PlayerInputFrame& p) {
  std::uint8_t b = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    if (p.held[std::size_t(i)]) b |= std::uint8_t(1u << i);
    if (p.down[std::size_t(i)]) b |= std::uint8_t(1u << (i + 4));
  }
  return b;
}

void SetButtons(PlayerInputFrame& p, std::uint8_t b) {
  for (int i = 0; i < kButtonCount; ++i) {
    p.held[std::size_t(i)] = (b >> i) & 1u;
    p.down[std::size_t(i)] = (b >> (i + 4)) & 1u;
  }
}

std::uint8_t Changes(const PlayerInputFrame& now, const PlayerInputFrame& before) {
  std::uint8_t what = 0;
  for (int a = 0; a < kAxisCount; ++a)
    if (std::bit_cast<std::uint32_t>(now.axes[std::size_t(a)]) != std::bit_cast<std::uint32_t>(before.axes[std::size_t(a)]))
      what |= std::uint8_t(kAxisBit0 << a);
  if (ButtonsByte(now) != ButtonsByte(before)) what |= kButtonsBit;
  return what;
}

static_assert(kInputPlayers <= 8 && kAxisCount == 2 && kButtonCount <= 4, "the record layout holds these");

}  // namespace

void InputRecorder::Add(const InputFrame& frame) {
  std::uint8_t players = 0;
  std::array<std::uint8_t, kInputPlayers> what{};
  for (int p = 0; p < kInputPlayers; ++p) {
    what[std::size_t(p)] = Changes(frame[std::size_t(p)], previous_[std::size_t(p)]);
    if (what[std::size_t(p)]) players |= std::uint8_t(1u << p);
  }
  if (players) {
    ReplayWriter w;
    w.Varint(std::uint64_t(std::int64_t(frames_) - lastRecord_));
    w.U8(players);
    for (int p = 0; p < kInputPlayers; ++p) {
      const std::uint8_t changed = what[std::size_t(p)];
      if (!changed) continue;
      w.U8(changed);
      for (int a = 0; a < kAxisCount; ++a)
        if (changed & (kAxisBit0 << a)) w.U32(std::bit_cast<std::uint32_t>(frame[std::size_t(p)].axes[std::size_t(a)]));
      if (changed & kButtonsBit) w.U8(ButtonsByte(frame[std::size_t(p)]));
    }
    bytes_.insert(bytes_.end(), w.bytes().begin(), w.bytes().end());
    lastRecord_ = frames_;
    previous_ = frame;
  }
  ++frames_;
}

std::optional<InputPlayback> InputPlayback::Decode(std::span<const std::uint8_t> bytes, std::uint32_t frames) {
  if (frames > kMaxRecordedFrames) return std::nullopt;
  InputPlayback out;
  out.frames_ = frames;
  ReplayReader r(bytes);
  std::int64_t frame = -1;
  InputFrame state{};
  while (r.ok() && !r.atEnd()) {
    const std::uint64_t gap = r.VarintUpTo(kMaxRecordedFrames);
    if (gap == 0 || frame + std::int64_t(gap) >= std::int64_t(frames)) return std::nullopt;
    frame += std::int64_t(gap);
    const std::uint8_t players = r.U8();
    if (players == 0 || players >= (1u << kInputPlayers)) return std::nullopt;
    for (int p = 0; p < kInputPlayers; ++p) {
      if (!(players & (1u << p))) continue;
      const std::uint8_t changed = r.U8();
      if (changed == 0 || changed > 7) return std::nullopt;
      PlayerInputFrame& player = state[std::size_t(p)];
      for (int a = 0; a < kAxisCount; ++a) {
        if (!(changed & (kAxisBit0 << a))) continue;
        const float value = std::bit_cast<float>(r.U32());
        if (!std::isfinite(value) || value < -1.0f || value > 1.0f) return std::nullopt;
        player.axes[std::size_t(a)] = value;
      }
      if (changed & kButtonsBit) SetButtons(player, r.U8());
    }
    if (!r.ok()) return std::nullopt;
    out.changes_.push_back({std::uint32_t(frame), state});
  }
  if (!r.ok()) return std::nullopt;
  return out;
}

bool InputPlayback::Next(InputFrame& out) {
  if (played_ >= frames_) return false;
  if (nextChange_ < changes_.size() && changes_[nextChange_].frame == played_) current_ = changes_[nextChange_++].state;
  out = current_;
  ++played_;
  return true;
}

void InputPlayback::Rewind() {
  played_ = 0;
  nextChange_ = 0;
  current_ = InputFrame{};
}

}  // namespace rp
