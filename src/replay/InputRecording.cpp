/*
 * Turns the difference between two input frames into bytes and applies such bytes to a frame
 * again. Changes builds a per-player mask that both Same and Write rely on, so whenever Same
 * reports a difference, Write has at least one player to record. Read mirrors Write's order
 * exactly and refuses what Write cannot produce, such as an empty mask.
 */
#include "replay/InputRecording.h"

#include <array>
#include <bit>
#include <cmath>

namespace rp {
namespace {

constexpr std::uint8_t kAxisBit0 = 1, kButtonsBit = 4;

// Button 1 both held and pressed this frame gives bits 1 and 5, so 2 + 32 = 34.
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

// Players share one mask byte, two axes fill the bits below kButtonsBit, and held and down get
// four bits each.
static_assert(kInputPlayers <= 8 && kAxisCount == 2 && kButtonCount <= 4, "the record layout holds these");

}  // namespace

bool InputChanges::Same(const InputFrame& a, const InputFrame& b) {
  for (int p = 0; p < kInputPlayers; ++p)
    if (Changes(a[std::size_t(p)], b[std::size_t(p)])) return false;
  return true;
}

// If only player 1's vertical axis moved, this writes 2 (the player), 2 (the axis), then the axis
// bits.
void InputChanges::Write(ReplayWriter& w, const InputFrame& now, const InputFrame& before) {
  std::uint8_t players = 0;
  std::array<std::uint8_t, kInputPlayers> what{};
  for (int p = 0; p < kInputPlayers; ++p) {
    what[std::size_t(p)] = Changes(now[std::size_t(p)], before[std::size_t(p)]);
    if (what[std::size_t(p)]) players |= std::uint8_t(1u << p);
  }
  w.U8(players);
  for (int p = 0; p < kInputPlayers; ++p) {
    const std::uint8_t changed = what[std::size_t(p)];
    if (!changed) continue;
    w.U8(changed);
    for (int a = 0; a < kAxisCount; ++a)
      if (changed & (kAxisBit0 << a)) w.U32(std::bit_cast<std::uint32_t>(now[std::size_t(p)].axes[std::size_t(a)]));
    if (changed & kButtonsBit) w.U8(ButtonsByte(now[std::size_t(p)]));
  }
}

// On false the frame may already be partly changed; ChangePlayback::Decode then drops the whole
// recording.
bool InputChanges::Read(ReplayReader& r, InputFrame& frame) {
  const std::uint8_t players = r.U8();
  if (players == 0 || players >= (1u << kInputPlayers)) return false;
  for (int p = 0; p < kInputPlayers; ++p) {
    if (!(players & (1u << p))) continue;
    const std::uint8_t changed = r.U8();
    if (changed == 0 || changed > 7) return false;
    PlayerInputFrame& player = frame[std::size_t(p)];
    for (int a = 0; a < kAxisCount; ++a) {
      if (!(changed & (kAxisBit0 << a))) continue;
      const float value = std::bit_cast<float>(r.U32());
      // The finite test is needed because NaN passes both range comparisons.
      if (!std::isfinite(value) || value < -1.0f || value > 1.0f) return false;
      player.axes[std::size_t(a)] = value;
    }
    if (changed & kButtonsBit) SetButtons(player, r.U8());
  }
  return r.ok();
}

template class ChangeRecorder<InputChanges>;
template class ChangePlayback<InputChanges>;

}  // namespace rp
