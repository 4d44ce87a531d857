// Clips from float and 16-bit samples, and the WAV files the dump tool writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

using namespace rp;

namespace {

// Builds clips from 16-bit and float samples, directly or through a deferred maker, and writes one
// out as a WAV file. The clip tests read back samples, rate, length and peak to check scaling,
// clamping and when a deferred clip is made. The WAV tests read the file's bytes at fixed offsets,
// so they check the layout on disk without needing a WAV reader.
TEST(AudioClipMaking, FromPcm16MapsFullScaleToPlusMinusOne) {
  const std::array<std::int16_t, 4> pcm{-32768, 0, 16384, 32767};
  const ClipPtr clip = AudioClip::FromPcm16("pcm", pcm, 22050);
  ASSERT_EQ(clip->sampleCount(), 4u);
  EXPECT_FLOAT_EQ(clip->samples()[0], -1.0f);
  EXPECT_FLOAT_EQ(clip->samples()[1], 0.0f);
  EXPECT_FLOAT_EQ(clip->samples()[2], 0.5f);
  // 32767 / 32768 is about 0.99997, just short of full scale, hence the tolerance.
  EXPECT_NEAR(clip->samples()[3], 1.0f, 1e-4f);
  EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 22050);
  // Going out, full scale is 32767, as the next test shows with -1.0. So 0.5 gives 16383.5, which
  // rounds to 16384.
  EXPECT_EQ(clip->ToPcm16()[2], 16384);
}

TEST(AudioClipMaking, OutOfRangeAndBrokenSamplesAreMadeSafe) {
  const ClipPtr clip = AudioClip::FromFloat("wild", {2.0f, -3.0f, std::nanf(""), 0.25f}, 44100);
  EXPECT_EQ(clip->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
  EXPECT_FLOAT_EQ(clip->peak(), 1.0f);
  EXPECT_EQ(clip->ToPcm16()[1], -32767);
}

TEST(AudioClipMaking, EveryClipHasItsOwnSerial) {
  const ClipPtr a = AudioClip::FromFloat("a", {0.0f}, 44100), b = AudioClip::FromFloat("a", {0.0f}, 44100);
  EXPECT_NE(a->serial(), b->serial());
}

TEST(AudioClipMaking, ADeferredClipIsMadeOnceWhenFirstReadAndMatchesItsMaker) {
  int makes = 0;
  // The maker holds a reference to the counter, so makes has to outlive the clip's first read.
  const ClipPtr clip = AudioClip::Deferred([&makes] {
    ++makes;
    return AudioClip::FromFloat("later", {0.5f, -2.0f, 0.25f}, 22050);
  });
  EXPECT_FALSE(clip->isMade());
  EXPECT_EQ(makes, 0) << "handing the clip out builds nothing";
  // Even asking for the name makes the clip, so the two checks that nothing was built have to come
  // before this line.
  EXPECT_EQ(clip->name(), "later");
  EXPECT_TRUE(clip->isMade());
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f, -1.0f, 0.25f}));
  EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 22050);
  EXPECT_FLOAT_EQ(clip->peak(), 1.0f);
  EXPECT_EQ(clip->ToPcm16()[1], -32767);
  EXPECT_EQ(makes, 1) << "made once, whatever is read";

  // A maker that gives nothing leaves a silent clip, as a bad clip does.
  const ClipPtr empty = AudioClip::Deferred([] { return ClipPtr(); });
  EXPECT_EQ(empty->samples(), (std::vector<float>{0.0f}));
  EXPECT_EQ(empty->sampleRate(), 44100);
  EXPECT_NE(empty->serial(), clip->serial());
}

TEST(WavFileWriting, WritesAPlayableMono16BitFile) {
  const auto folder = std::filesystem::temp_directory_path() / ("rp_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const ClipPtr clip = AudioClip::FromFloat("tone", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f}, 32000);
  const auto path = folder / "tone.wav";
  ASSERT_TRUE(WriteWav(path, *clip));
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A 44-byte header, then five samples of two bytes each.
  ASSERT_EQ(bytes.size(), 44u + 10u);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  // memcpy reads a number at any offset without alignment trouble. WAV numbers are little-endian,
  // so the plain copy relies on a little-endian machine.
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto i16 = [&](std::size_t at) {
    std::int16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  // The RIFF size leaves out the first 8 bytes: 54 - 8 = 46.
  EXPECT_EQ(u32(4), 36u + 10u);
  EXPECT_EQ(i16(22), 1);  // channels
  EXPECT_EQ(u32(24), 32000u);
  EXPECT_EQ(i16(34), 16);  // bits
  EXPECT_EQ(u32(40), 10u);
  EXPECT_EQ(i16(44 + 2), 16384);
  EXPECT_EQ(i16(44 + 8), -32767);
  std::filesystem::remove_all(folder);
}

TEST(WavFileWriting, ReportsAFolderThatCannotBeWritten) {
  const ClipPtr clip = AudioClip::FromFloat("tone", {0.0f}, 32000);
  EXPECT_FALSE(WriteWav("/nonexistent-folder/x/tone.wav", *clip));
}

}  // namespace
