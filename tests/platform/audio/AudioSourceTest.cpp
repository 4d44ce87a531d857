// AudioSource on the game clock, headless, 60 frames a second.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestKit.h"
#include "platform/audio/NullBackend.h"
#include "platform/audio/openal/LoopbackBackend.h"
#include "platform/audio/openal/OpenAudio.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

using namespace rp;
using namespace rp::audiotest;

namespace {

// Steps the engine a frame at a time and checks on which frame a source stops counting as playing,
// and that its voice is given back. The source answers from the clock, and the back end is asked
// separately whether it holds a voice, so the two can be compared. The parameterised tests repeat
// this with OpenAL mixing into memory. Later tests cover volumes, back end calls with odd ids, and
// opening audio with or without a device. The fixture's members are built in the order written, so
// the engine must come first.
struct HeadlessAudio : ::testing::Test {
  Engine engine;
  AudioSystem& audio = engine.AddSubsystem(OpenAudio(/*headless=*/true));
  // The cast to a reference throws if headless audio ever opens another back end, so the tests
  // cannot run against the wrong one.
  NullBackend& backend = dynamic_cast<NullBackend&>(audio.backend());
  AudioSource& source = SceneWithSource(engine);
};

struct LengthCase {
  double seconds;
  float pitch;
  int framesUntilDone;  // at 60 frames a second: seconds / pitch * 60
};

enum class Mixer { Null, Loopback };

// The same answers whichever back end plays the sound.
class PlaysForLengthOverPitch : public ::testing::TestWithParam<std::tuple<Mixer, LengthCase>> {
 protected:
  void SetUp() override {
    std::unique_ptr<AudioBackend> backend;
    if (std::get<Mixer>(GetParam()) == Mixer::Loopback) {
      // A skip or a failed ASSERT in SetUp keeps the test body from running, so the body can use
      // source without a null check.
      if (!LoopbackBackend::IsAvailable()) GTEST_SKIP() << "this OpenAL build has no ALC_SOFT_loopback";
      auto made = LoopbackBackend::Open();
      ASSERT_TRUE(made);
      // The plain pointer is taken before the move, because the audio system owns the back end
      // from then on.
      loopback = made.get();
      backend = std::move(made);
    } else {
      backend = std::make_unique<NullBackend>();
    }
    audio = &engine.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
    source = &SceneWithSource(engine);
  }

  Engine engine;
  AudioSystem* audio = nullptr;
  // Stays null when the null back end is in use; the test body branches on that.
  LoopbackBackend* loopback = nullptr;
  AudioSource* source = nullptr;
};

TEST_P(PlaysForLengthOverPitch, TurnsFalseExactlyWhenTheClockPassesTheEnd) {
  const auto [seconds, pitch, frames] = std::get<LengthCase>(GetParam());
  source->clip = Sine(440, seconds);
  source->pitch = pitch;
  source->Play();  // before the first frame, as a scene that plays on wake does
  // Kept now, because the source gives its voice up when the sound ends and the mixer is asked
  // about it after that.
  const VoiceId voice = source->voice();
  ASSERT_TRUE(source->isPlaying());
  engine.RunFrames(frames - 1);
  EXPECT_TRUE(source->isPlaying()) << "ended a frame early";
  if (loopback) {
    EXPECT_TRUE(loopback->IsVoicePlaying(voice)) << "the mixer ended before the clock";
  }
  engine.RunFrame();
  EXPECT_FALSE(source->isPlaying());
  // The mixer steps pitch in fixed point, so at a pitch like 0.9 it may need a couple of
  // samples more than the clock; by the next frame it has finished too, within 2 ms.
  engine.RunFrame();
  if (loopback) {
    EXPECT_FALSE(loopback->IsVoicePlaying(voice)) << "the mixer runs on past the clock";
    // AudibleEnd gives the index just past the last sample above its threshold, so dividing by the
    // rate gives the seconds of sound the mixer produced.
    const double mixedSeconds = double(AudibleEnd(loopback->captured())) / loopback->sampleRate();
    EXPECT_NEAR(mixedSeconds, seconds / pitch, 0.002);
  }
  // The finished voice is handed back, so nothing piles up over a long match.
  EXPECT_EQ(audio->activeSources(), 0u);
  if (loopback) {
    EXPECT_EQ(loopback->liveVoices(), 0u);
  } else {
    EXPECT_EQ(dynamic_cast<NullBackend&>(audio->backend()).liveVoices(), 0u);
  }
}

// Two mixers times five lengths make ten tests. Each length ends on a whole frame: 0.3 s at pitch
// 0.9 lasts a third of a second, which is 20 frames, so it still plays after 19.
INSTANTIATE_TEST_SUITE_P(Cases, PlaysForLengthOverPitch,
                         ::testing::Combine(::testing::Values(Mixer::Null, Mixer::Loopback),
                                            ::testing::Values(LengthCase{1.0, 1.0f, 60}, LengthCase{1.0, 2.0f, 30},
                                                              LengthCase{0.5, 0.5f, 60}, LengthCase{0.25, 1.25f, 12},
                                                              LengthCase{0.3, 0.9f, 20})));

TEST_F(HeadlessAudio, PlayedFromAComponentDuringAFrameCountsFromThatFrame) {
  struct PlayOnFifthFrame : Component {
    AudioSource* target = nullptr;
    int frames = 0;
    void OnFrame() override {
      // Equality, not >=, so the sound is started once and not restarted on later frames.
      if (++frames == 5) target->Play();
    }
  };
  source.clip = Sine(440, 0.5);
  source.object().AddComponent<PlayOnFifthFrame>().target = &source;
  engine.RunFrames(5);
  ASSERT_TRUE(source.isPlaying());
  // Half a second is 30 frames, counted from the clock time of the fifth frame. After 29 more the
  // sound is 29/60 s in, and the next frame ends it.
  engine.RunFrames(29);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrame();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, LoopingSourceStaysPlayingUntilStopped) {
  source.clip = Sine(440, 0.25);
  source.loop = true;
  source.Play();
  engine.RunFrames(600);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  engine.RunFrame();
  EXPECT_EQ(backend.liveVoices(), 0u);
}

// By the time loop is cleared the source has played 2.5 s of a 1 s clip. The end must be worked
// out from the pass it is in, or the sound would stop at once.
TEST_F(HeadlessAudio, LoopSwitchedOffFinishesThePassItIsIn) {
  source.clip = Sine(440, 1.0);
  source.loop = true;
  source.Play();
  engine.RunFrames(150);  // 2.5 passes
  source.loop = false;
  engine.RunFrames(29);  // 2.5 + 29/60 s of clip time: still in the third pass
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrame();  // exactly 3.0
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PitchChangedMidwayKeepsWhatWasAlreadyPlayed) {
  source.clip = Sine(440, 1.0);
  source.Play();
  engine.RunFrames(30);  // half the clip at pitch 1
  source.pitch = 0.5f;   // from the end of the next frame, as the mixer hears it
  engine.RunFrames(58);
  EXPECT_TRUE(source.isPlaying());
  // 30 frames at pitch 1 give 0.5 s, one more frame at the old pitch adds 1/60, and 57 at half
  // pitch add 57/120, about 0.9917 s in all. The next frame adds 1/120 and reaches exactly 1.0.
  EXPECT_NEAR(source.time(), 0.5 + 1.0 / 60.0 + 57.0 / 120.0, 1e-6);
  engine.RunFrame();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, PlayAgainRestartsFromTheBeginning) {
  source.clip = Sine(440, 0.5);
  source.Play();
  engine.RunFrames(20);
  // The 20 frames already played must not count: the new sound gets its full 30.
  source.Play();
  EXPECT_EQ(backend.liveVoices(), 1u) << "the cut-off voice must be freed";
  engine.RunFrames(29);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrame();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, SoundKeepsItsOwnSpeedWhenGameTimeIsPaused) {
  source.clip = Sine(440, 0.5);
  source.Play();
  Time::timeScale = 0.0f;
  // 30 frames are exactly the clip's 0.5 s, so the sound is over only if it ignores the time
  // scale.
  engine.RunFrames(30);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(HeadlessAudio, NothingPlaysWithoutAClipOrOnAnInactiveObject) {
  Log::Clear();
  for (int frame = 0; frame < 10; ++frame) {
    source.Play();
    engine.RunFrame();
  }
  EXPECT_FALSE(source.isPlaying());
  int reports = 0;
  // The comparison adds 1 for each line holding the text and 0 for the others.
  for (const LogLine& line : Log::Lines()) reports += line.text.find("no clip") != std::string::npos;
  EXPECT_EQ(reports, 1) << "reported once, not every frame";

  source.clip = Sine(440, 0.5);
  source.object().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend.liveVoices(), 0u);
}

TEST_F(HeadlessAudio, DeactivatingOrDestroyingTheObjectStopsTheSound) {
  source.clip = Sine(440, 2.0);
  source.Play();
  source.object().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio.activeSources(), 0u);

  source.object().SetActive(true);
  source.Play();
  ASSERT_EQ(audio.activeSources(), 1u);
  source.object().scene().Destroy(source.object());
  // After this frame source refers to a destroyed component, so the checks below ask only the
  // audio system and the back end.
  engine.RunFrame();  // removed at the end of the frame; the system must not keep a dangling pointer
  EXPECT_EQ(audio.activeSources(), 0u);
  EXPECT_EQ(backend.liveVoices(), 0u);
  engine.RunFrames(2);
}

TEST_F(HeadlessAudio, PlayOnWakePlaysEachTimeTheObjectIsEnabled) {
  Object& other = engine.scenes().active()->CreateObject("music");
  // Inactive before the component is added, so the clip and playOnWake are set before the object
  // first wakes.
  other.SetActive(false);
  auto& music = other.AddComponent<AudioSource>();
  music.clip = Sine(220, 1.0);
  music.playOnWake = true;
  EXPECT_FALSE(music.isPlaying());
  other.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  other.SetActive(false);
  other.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(HeadlessAudio, SceneChangeStopsEverySound) {
  source.clip = Sine(440, 5.0);
  source.loop = true;
  source.Play();
  engine.scenes().Register(1, "empty", [](Scene&) {});
  // No frame runs before the checks, so the load itself has to stop the sound. The old scene's
  // source is not touched again.
  engine.LoadSceneNow(1);
  EXPECT_EQ(audio.activeSources(), 0u);
  EXPECT_EQ(backend.liveVoices(), 0u);
  engine.RunFrames(3);
}

TEST(AudioSourceWithoutSystem, FollowsTheClockAlone) {
  Engine engine;  // no audio subsystem at all
  AudioSource& source = SceneWithSource(engine);
  source.clip = Sine(440, 0.5);
  source.pitch = 2.0f;
  source.Play();
  // 0.5 s at pitch 2 lasts 0.25 s, or 15 frames.
  engine.RunFrames(14);
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrame();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSystemVolumes, ClampedAndCheckedAndMuted) {
  AudioSystem audio(std::make_unique<NullBackend>());
  audio.SetMusicVolume(0.4f);
  audio.SetSfxVolume(3.0f);
  EXPECT_FLOAT_EQ(audio.CategoryGain(AudioCategory::Music), 0.4f);
  EXPECT_FLOAT_EQ(audio.CategoryGain(AudioCategory::Sfx), 1.0f);
  Log::Clear();
  // NaN cannot be clamped to either end, so it is refused with an error and the old 0.4 stays.
  // Values merely out of range, such as 3 and -1, are clamped to 1 and 0.
  audio.SetMusicVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
  EXPECT_TRUE(Log::Contains("music volume", LogLevel::Error));
  audio.SetSfxVolume(-1.0f);
  EXPECT_FLOAT_EQ(audio.sfxVolume(), 0.0f);
  // Muting takes the gain to 0 but leaves the stored volume alone, which is why 0.4 comes back
  // afterwards.
  audio.SetMuted(true);
  EXPECT_FLOAT_EQ(audio.CategoryGain(AudioCategory::Music), 0.0f);
  audio.SetMuted(false);
  EXPECT_FLOAT_EQ(audio.CategoryGain(AudioCategory::Music), 0.4f);
}

TEST(NullBackendCalls, NeverFail) {
  NullBackend backend;
  EXPECT_EQ(backend.Start(nullptr, {}), 0u);
  const VoiceId voice = backend.Start(Sine(440, 0.1), {0.5f, 1.5f, true});
  EXPECT_NE(voice, 0u);
  EXPECT_TRUE(backend.IsVoicePlaying(voice));
  // Covers id 0, which Start gives for no clip, a live voice, and an id never handed out. Stop
  // comes after Release, so it also meets a voice already given back.
  for (VoiceId id : {VoiceId(0), voice, VoiceId(12345)}) {
    backend.Update(id, {});
    backend.Release(id);
    backend.Stop(id);
    EXPECT_FALSE(backend.IsVoicePlaying(id));
  }
  backend.Advance(1.0);
  EXPECT_EQ(backend.liveVoices(), 0u);
}

TEST(AudioSystemCreate, HeadlessUsesTheNullBackEnd) {
  EXPECT_EQ(OpenAudio(true)->backend().name(), "null");
  // Windowed: the default device if this machine has one, else the null back end with one
  // line for the person. Either way the sound libraries' own messages stay off the terminal.
  Log::Clear();
  // The notice is looked for on stderr below, so the log must not be quiet.
  Log::SetQuiet(false);
  ::testing::internal::CaptureStderr();
  auto windowed = OpenAudio(false);
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  if (windowed->backend().name() == "null") {
    EXPECT_EQ(terminal, std::string(AudioSystem::kSilentNotice) + "\n");
    EXPECT_TRUE(Log::Contains(AudioSystem::kSilentNotice, LogLevel::Notice));
  } else {
    EXPECT_EQ(windowed->backend().name(), "openal");
    EXPECT_EQ(terminal, "");
  }
}

}  // namespace
