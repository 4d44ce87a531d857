/*
 * Writes a 44-byte RIFF header and then the clip's samples, with the Put helpers splitting numbers
 * low byte first so the host's byte order does not matter.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "platform/core/Log.h"

namespace rp {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  out.write(bytes, 4);
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  out.write(bytes, 2);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("audio: cannot write " + path.string());
    return false;
  }
  const auto pcm = clip.ToPcm16();
  const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
  const std::uint32_t rate = std::uint32_t(clip.sampleRate());
  out.write("RIFF", 4);
  // This size leaves out its own eight leading bytes: 88200 data bytes give 88236.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);        // format chunk size
  Put16(out, 1);         // PCM
  Put16(out, 1);         // mono
  Put32(out, rate);
  Put32(out, rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is written as FE FF.
  for (std::int16_t s : pcm) Put16(out, std::uint16_t(s));
  // Closing flushes what is still buffered, and stream errors stick, so the one test below covers
  // every write above.
  out.close();
  if (!out) {
    Log::Error("audio: writing " + path.string() + " failed");
    return false;
  }
  return true;
}

}  // namespace rp
