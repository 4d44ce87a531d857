// What the game plays, as OpenAL mixes it: the loopback device renders into memory once per
// frame, in step with the headless clock, and the tests look at the samples.
#include <gtest/gtest.h>

#include <span>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestKit.h"
#include "platform/audio/openal/LoopbackBackend.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

using namespace rp;
using namespace rp::audiotest;

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kSamplesPerFrame = kRate / 60;  // 735

class LoopbackAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LoopbackBackend::IsAvailable())
      GTEST_SKIP() << "this OpenAL build has no ALC_SOFT_loopback: mixed samples cannot be checked";
    auto made = LoopbackBackend::Open(kRate);
    ASSERT_TRUE(made) << "loopback extension present but the device did not open";
    loopback = made.get();
    audio = &engine.AddSubsystem(std::make_unique<AudioSystem>(std::move(made)));
    source = &SceneWithSource(engine);
  }
  // The samples mixed during the next n frames.
  std::vector<float> Frames(int n) {
    loopback->ClearCaptured();
    engine.RunFrames(n);
    // The mixer renders a frame's samples at the start of the following frame.
    engine.RunFrame();
    return loopback->captured();
  }

  Engine engine;
  LoopbackBackend* loopback = nullptr;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

struct PitchCase {
  float pitch;
  double expectedHz;
};

class PlaysAtPitch : public LoopbackAudio, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PlaysAtPitch, A440ToneSoundsAtPitchTimes440) {
  source->clip = Sine(440, 2.0);
  source->pitch = GetParam().pitch;
  source->Play();
  const auto mixed = Frames(30);
  ASSERT_EQ(mixed.size(), 31 * kSamplesPerFrame);
  // Skip the first frame's samples so resampler start-up does not count.
  const std::span<const float> steady(mixed.data() + kSamplesPerFrame, 24 * kSamplesPerFrame);
  EXPECT_NEAR(ZeroCrossingHz(steady, kRate), GetParam().expectedHz, GetParam().expectedHz * 0.01);
  EXPECT_NEAR(Peak(steady), 0.5f, 0.02f) << "a centred mono voice at volume 1 keeps its level";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaysAtPitch,
                         ::testing::Values(PitchCase{1.0f, 440.0}, PitchCase{2.0f, 880.0}, PitchCase{0.5f, 220.0},
                                           PitchCase{1.25f, 550.0}));

struct LevelCase {
  const char* what;
  float volume;
  AudioCategory category;
  float musicVolume;
  float sfxVolume;
  bool muted;
  float expectedPeak;  // of a 0.5 tone
};

class MixesAtLevel : public LoopbackAudio, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixesAtLevel, VolumeCategoryAndMuteScaleTheVoice) {
  const LevelCase& c = GetParam();
  audio->SetMusicVolume(c.musicVolume);
  audio->SetSfxVolume(c.sfxVolume);
  audio->SetMuted(c.muted);
  source->clip = Sine(440, 1.0);
  source->volume = c.volume;
  source->category = c.category;
  source->Play();
  const auto mixed = Frames(20);
  if (c.expectedPeak == 0.0f)
    EXPECT_EQ(Peak(mixed), 0.0f) << c.what;
  else
    EXPECT_NEAR(Peak(mixed), c.expectedPeak, 0.02f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixesAtLevel,
    ::testing::Values(LevelCase{"volume 0", 0.0f, AudioCategory::Sfx, 1, 1, false, 0.0f},
                      LevelCase{"volume half", 0.5f, AudioCategory::Sfx, 1, 1, false, 0.25f},
                      LevelCase{"effects off", 1.0f, AudioCategory::Sfx, 1, 0, false, 0.0f},
                      LevelCase{"music half", 1.0f, AudioCategory::Music, 0.5f, 0, false, 0.25f},
                      LevelCase{"muted", 1.0f, AudioCategory::Music, 1, 1, true, 0.0f}));

TEST_F(LoopbackAudio, MuteDuringASoundFadesOutWithinOneFrame) {
  source->clip = Sine(440, 2.0);
  source->loop = true;
  source->Play();
  const auto before = Frames(5);
  EXPECT_GT(Peak(before), 0.4f);
  audio->SetMuted(true);
  engine.RunFrame();  // applied at the end of this frame
  const auto muted = Frames(5);
  // The mixer ramps the gain over one mixed block rather than cutting: no click.
  EXPECT_LE(AudibleEnd(muted, 0.0f), kSamplesPerFrame);
  const std::span<const float> ramp(muted.data(), kSamplesPerFrame);
  EXPECT_GT(Peak(ramp.first(100)), Peak(ramp.last(100)));
  audio->SetMuted(false);
  engine.RunFrame();
  const auto unmuted = Frames(5);
  EXPECT_NEAR(Peak(std::span<const float>(unmuted).last(kSamplesPerFrame)), 0.5f, 0.02f);
}

TEST_F(LoopbackAudio, ClockAndMixerAgreeOnWhenASoundEnds) {
  // Pitch 2 is one the mixer steps exactly, so the two agree to the frame.
  source->clip = Sine(440, 0.5);
  source->pitch = 2.0f;
  source->Play();
  const VoiceId voice = source->voice();
  ASSERT_NE(voice, 0u);
  loopback->ClearCaptured();
  int framesPlaying = 0;
  for (int frame = 0; frame < 40; ++frame) {
    engine.RunFrame();
    const bool clockSays = source->isPlaying();
    if (clockSays) ++framesPlaying;
    // Once the clock says the sound is over, the mixer has played its last sample too.
    if (!clockSays) {
      EXPECT_FALSE(loopback->IsVoicePlaying(voice)) << "frame " << frame;
    }
  }
  EXPECT_EQ(framesPlaying, 14);  // 0.5 s / 2 = 15 frames, the first is the Play frame itself
  const auto& mixed = loopback->captured();
  EXPECT_LE(AudibleStart(mixed), 1u) << "starts with the frame that played it";
  EXPECT_NEAR(double(AudibleEnd(mixed)), 0.25 * kRate, 40.0);
  EXPECT_EQ(loopback->liveVoices(), 0u) << "the finished voice goes back to the pool";
}

TEST_F(LoopbackAudio, LoopingSourceKeepsSoundingPastItsLength) {
  source->clip = Sine(440, 0.1);
  source->loop = true;
  source->Play();
  const auto mixed = Frames(60);  // ten times the clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(loopback->IsVoicePlaying(source->voice()));
  const std::span<const float> lastTenth(mixed.data() + mixed.size() - 4410, 4410);
  EXPECT_NEAR(Rms(lastTenth), 0.5f / std::sqrt(2.0f), 0.02f);
}

TEST_F(LoopbackAudio, StopSilencesTheVoiceAtOnce) {
  source->clip = Sine(440, 3.0);
  source->Play();
  EXPECT_GT(Peak(Frames(10)), 0.4f);
  const VoiceId voice = source->voice();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(loopback->IsVoicePlaying(voice));
  EXPECT_EQ(Peak(Frames(10)), 0.0f);
}

TEST_F(LoopbackAudio, ManySourcesMixAndBuffersAreSharedPerClip) {
  const ClipPtr tone = Sine(440, 1.0, 0.1f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    auto& s = engine.scenes().active()->CreateObject("s" + std::to_string(i)).AddComponent<AudioSource>();
    s.clip = tone;
    s.Play();
    sources.push_back(&s);
  }
  // Eight in-phase copies of a 0.1 tone add up to 0.8.
  EXPECT_NEAR(Peak(Frames(10)), 0.8f, 0.03f);
  EXPECT_EQ(loopback->uploadedBuffers(), 1u);
}

TEST_F(LoopbackAudio, ABufferIsFreedOnceItsClipIsGone) {
  source->clip = Sine(440, 0.1);
  source->Play();
  engine.RunFrames(10);
  EXPECT_EQ(loopback->uploadedBuffers(), 1u);
  source->clip.reset();
  engine.RunFrames(2);
  EXPECT_EQ(loopback->uploadedBuffers(), 0u);
}

TEST_F(LoopbackAudio, RunsOutOfVoicesQuietlyAndRecovers) {
  const ClipPtr tone = Sine(440, 0.05, 0.001f);
  std::vector<AudioSource*> sources;
  Log::Clear();
  for (int i = 0; i < 300; ++i) {
    auto& s = engine.scenes().active()->CreateObject("s").AddComponent<AudioSource>();
    s.clip = tone;
    s.Play();
    sources.push_back(&s);
  }
  EXPECT_TRUE(Log::Contains("out of voices", LogLevel::Error));
  EXPECT_TRUE(sources.back()->isPlaying()) << "the clock still answers for a voiceless sound";
  engine.RunFrames(6);
  sources.front()->Play();
  EXPECT_NE(sources.front()->voice(), 0u) << "finished voices are reused";
}

TEST_F(LoopbackAudio, GameClipsPlayAtTheirOwnRateAndLevel) {
  ClipLibrary& clips = ClipLibrary::Shared();
  // A 44.1 kHz one-shot and a 32 kHz loop, both resampled to the device's rate.
  for (const char* name : {"umpire", "music_menu"}) {
    SCOPED_TRACE(name);
    const ClipPtr clip = clips.Get(name);
    source->clip = clip;
    source->Play();
    const int frames = int(std::ceil(clip->length() * 60.0)) + 5;
    const auto mixed = Frames(frames);
    EXPECT_FALSE(source->isPlaying());
    const double audibleSeconds = double(AudibleEnd(clip->samples())) / clip->sampleRate();
    EXPECT_NEAR(double(AudibleEnd(mixed)) / kRate, audibleSeconds, 0.005);
    EXPECT_NEAR(Peak(mixed), clip->peak(), 0.05f);
    EXPECT_NEAR(Rms(std::span<const float>(mixed).first(std::size_t(clip->length() * kRate))), Rms(clip->samples()),
                0.1f * Rms(clip->samples()));
  }
}

TEST_F(LoopbackAudio, LoopedMusicRunsThroughItsLoopPointWithoutAClick) {
  const ClipPtr music = ClipLibrary::Shared().Get("music_match");
  source->clip = music;
  source->loop = true;
  source->category = AudioCategory::Music;
  source->Play();
  const int loopFrames = int(music->length() * 60.0);
  const auto mixed = Frames(loopFrames + 60);
  EXPECT_TRUE(source->isPlaying());
  // The largest sample-to-sample step around the loop point is no larger than the largest
  // anywhere in the first pass.
  const std::size_t loopPoint = std::size_t(music->length() * kRate);
  auto largestStep = [&](std::size_t from, std::size_t to) {
    float largest = 0.0f;
    for (std::size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::fabs(mixed[i] - mixed[i - 1]));
    return largest;
  };
  EXPECT_LE(largestStep(loopPoint - 200, loopPoint + 200), largestStep(0, loopPoint - 200));
  EXPECT_GT(Rms(std::span<const float>(mixed).subspan(loopPoint, kRate / 2)), 0.5f * Rms(music->samples()));
}

}  // namespace

namespace {

// A long, busy match in miniature: twenty sources start, restart, stop, change pitch and loop
// at random for two minutes of game time. Voices must never pile up, and every source the
// clock calls silent must be silent in the mixer too.
TEST_F(LoopbackAudio, BusySourcesNeverLeakVoices) {
  Random::Seed(7);
  const ClipPtr clips[] = {Sine(300, 0.1, 0.05f), Sine(500, 0.4, 0.05f), Sine(700, 1.0, 0.05f)};
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 20; ++i)
    sources.push_back(&engine.scenes().active()->CreateObject("s").AddComponent<AudioSource>());
  for (int frame = 0; frame < 120 * 60; ++frame) {
    AudioSource& s = *sources[std::size_t(Random::Range(0, 20))];
    switch (Random::Range(0, 6)) {
      case 0:
      case 1:
        s.clip = clips[Random::Range(0, 3)];
        s.pitch = Random::Range(0.5f, 2.0f);
        s.loop = Random::Range(0, 4) == 0;
        s.Play();
        break;
      case 2: s.Stop(); break;
      case 3: s.pitch = Random::Range(0.5f, 2.0f); break;
      case 4: s.loop = false; break;
      default: break;
    }
    engine.RunFrame();
    std::size_t playing = 0;
    for (AudioSource* each : sources) playing += each->isPlaying();
    ASSERT_EQ(audio->activeSources(), playing) << "frame " << frame;
    // Released voices may ring for the couple of samples the mixer's pitch steps add.
    ASSERT_LE(loopback->liveVoices(), playing + 3) << "frame " << frame;
  }
  for (AudioSource* each : sources) each->Stop();
  engine.RunFrames(2);
  EXPECT_EQ(loopback->liveVoices(), 0u);
  EXPECT_EQ(Peak(std::span<const float>(loopback->captured()).last(kSamplesPerFrame)), 0.0f);
}

}  // namespace

TEST_F(LoopbackAudio, PausedSoundsFallSilentAndPlayOnFromWhereTheyWere) {
  source->clip = Sine(440, 0.5);
  source->Play();
  EXPECT_GT(Peak(Frames(6)), 0.4f);
  audio->PauseAll();
  const double heldAt = source->time();
  const auto paused = Frames(60);  // a full second: longer than what was left of the clip
  EXPECT_LE(AudibleEnd(paused, 1e-3f), kSamplesPerFrame) << "silent within a frame of the pause";
  EXPECT_TRUE(source->isPlaying()) << "a held sound is not over";
  EXPECT_DOUBLE_EQ(source->time(), heldAt);

  // A sound started during the pause (a menu click) is not held.
  AudioSource& click = engine.scenes().active()->CreateObject("click").AddComponent<AudioSource>();
  click.clip = Sine(880, 0.2);
  click.Play();
  EXPECT_GT(Peak(Frames(3)), 0.4f);
  engine.RunFrames(12);

  audio->ResumeAll();
  const auto resumed = Frames(10);
  EXPECT_GT(Peak(resumed), 0.4f) << "plays on";
  EXPECT_NEAR(ZeroCrossingHz(std::span<const float>(resumed).subspan(kSamplesPerFrame, 6 * kSamplesPerFrame), kRate),
              440.0, 5.0);
  EXPECT_NEAR(source->time(), heldAt + 10.0 / 60.0, 1.0 / 60.0 + 1e-6) << "from where it was held";
}
