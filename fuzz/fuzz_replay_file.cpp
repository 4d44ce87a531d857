// Feeds arbitrary bytes to the replay reader. Whatever it accepts must write back to the very
// same bytes, and its recording must play back to its last frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "replay/InputRecording.h"
#include "replay/ReplayFile.h"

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
  return 0;
}
