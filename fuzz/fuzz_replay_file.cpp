// Feeds arbitrary bytes to the replay reader. Whatever it accepts must write back to the very
// same bytes, and its recordings (input, clock and an online match's room) must play back to
// their last frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/Messages.h"
#include "replay/ClockRecording.h"
#include "replay/InputRecording.h"
#include "replay/ReplayFile.h"
#include "replay/RoomRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto replay = rp::ParseReplay(bytes);
  if (!replay) return 0;
  const std::vector<std::uint8_t> again = rp::EncodeReplay(*replay);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  auto playback = rp::InputPlayback::Decode(replay->input, replay->frames);
  if (!playback) std::abort();
  rp::InputFrame frame{};
  std::uint32_t played = 0;
  while (playback->Next(frame)) ++played;
  if (played != replay->frames) std::abort();
  auto clock = rp::ClockPlayback::Decode(replay->clock, replay->frames);
  if (!clock) std::abort();
  rp::FrameClock tick;
  std::uint32_t ticks = 0;
  while (clock->Next(tick)) {
    if (tick.steps > rp::FrameClock::kMaxSteps) std::abort();
    ++ticks;
  }
  if (ticks != replay->frames) std::abort();
  if (replay->room.empty()) return 0;
  auto room = rp::RoomPlayback::Decode(replay->room, replay->frames);
  if (!room) std::abort();
  rp::RoomFrame heard;
  std::uint32_t roomFrames = 0;
  while (room->Next(heard)) {
    for (const rp::net::RoomMessage& m : heard.taken)
      if (m.payload.size() > rp::net::kMaxRoomPayload) std::abort();
    ++roomFrames;
  }
  if (roomFrames != replay->frames) std::abort();
  return 0;
}
