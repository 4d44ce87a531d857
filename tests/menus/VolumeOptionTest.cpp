// MUSIC VOLUME and EFFECTS VOLUME on the real OPTIONS screen: each press is shown, saved, kept
// over a restart and heard at once through the sound back end.
#include <memory>

#include "menus/MenuSceneFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestKit.h"
#include "platform/audio/openal/LoopbackBackend.h"
#include "platform/store/SettingsStore.h"
#include "progression/SettingsKeys.h"
#include "scoring/MatchResult.h"

namespace rp::test {
namespace {

class VolumeOption : public MenuSceneFixture {
 protected:
  void SetUp() override {
    if (!LoopbackBackend::IsAvailable()) GTEST_SKIP() << "this OpenAL build has no ALC_SOFT_loopback";
    auto made = LoopbackBackend::Open();
    ASSERT_TRUE(made);
    loopback = made.get();
    audio = &engine.AddSubsystem(std::make_unique<AudioSystem>(std::move(made)));
    // A match played earlier in this process would leave its result for the menu to show first.
    LastMatch::toShow.reset();
    // The still picture: no background rally, so no shots are heard behind the menu.
    SettingsStore::Instance().SetBool(SettingsKeys::kStaticBack, true);
    SettingsStore::Instance().Save();
  }
  // What the mixer played over the next frames.
  float PeakOver(int frames) {
    loopback->ClearCaptured();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    return audiotest::Peak(loopback->captured());
  }
  int Stored(const char* key) {
    SettingsStore fresh(SettingsStore::Instance().file());  // what a restart reads
    return fresh.GetInt(key, -1);
  }

  LoopbackBackend* loopback = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(VolumeOption, EffectsAreHeardAtTheNewVolumeAsItChanges) {
  // Music off, so the mixer plays the effects' sample alone.
  SettingsStore::Instance().SetBool(SettingsKeys::kMusic, false);
  SettingsStore::Instance().Save();
  OpenMenu();
  Click("TitleScreen OPTIONS");
  EXPECT_EQ(TextOf("OptionsScreen EFFECTS VOLUME Label"), "EFFECTS VOLUME: 100%");
  PeakOver(60);  // the OPTIONS button's own click
  ASSERT_LT(PeakOver(30), 1e-4f) << "the menu is silent with music off";

  Click("OptionsScreen EFFECTS VOLUME");
  const float at90 = PeakOver(30);
  EXPECT_EQ(TextOf("OptionsScreen EFFECTS VOLUME Label"), "EFFECTS VOLUME: 90%");
  ASSERT_GT(at90, 0.001f) << "the change is heard";
  for (int press = 0; press < 3; ++press) Click("OptionsScreen EFFECTS VOLUME");
  Click("OptionsScreen EFFECTS VOLUME");
  const float at50 = PeakOver(30);
  EXPECT_EQ(TextOf("OptionsScreen EFFECTS VOLUME Label"), "EFFECTS VOLUME: 50%");
  EXPECT_NEAR(at50 / at90, 50.0f / 90.0f, 0.03f);
  EXPECT_FLOAT_EQ(audio->sfxVolume(), 0.5f);
  EXPECT_EQ(Stored(SettingsKeys::kEffectsVolume), 50);

  // Down to nothing, then back to full.
  for (int press = 0; press < 5; ++press) Click("OptionsScreen EFFECTS VOLUME");
  EXPECT_EQ(TextOf("OptionsScreen EFFECTS VOLUME Label"), "EFFECTS VOLUME: 0%");
  Click("OptionsScreen EFFECTS VOLUME");
  EXPECT_EQ(TextOf("OptionsScreen EFFECTS VOLUME Label"), "EFFECTS VOLUME: 100%");
  EXPECT_EQ(Stored(SettingsKeys::kEffectsVolume), 100);
}

TEST_F(VolumeOption, MusicVolumeReachesTheMixerAndIsKeptOverARestart) {
  // Silent effects, so the buttons' clicks do not count as music.
  SettingsStore::Instance().SetInt(SettingsKeys::kEffectsVolume, 0);
  SettingsStore::Instance().Save();
  OpenMenu();
  Click("TitleScreen OPTIONS");
  const float full = PeakOver(120);
  ASSERT_GT(full, 0.01f) << "the menu music plays";
  for (int press = 0; press < 10; ++press) Click("OptionsScreen MUSIC VOLUME");
  EXPECT_EQ(TextOf("OptionsScreen MUSIC VOLUME Label"), "MUSIC VOLUME: 0%");
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.0f);
  PeakOver(30);  // the mixer eases a gain change in over a few milliseconds
  EXPECT_LT(PeakOver(120), 1e-4f) << "no music at 0 %";
  for (int press = 0; press < 3; ++press) Click("OptionsScreen MUSIC VOLUME");
  EXPECT_EQ(TextOf("OptionsScreen MUSIC VOLUME Label"), "MUSIC VOLUME: 80%");
  EXPECT_EQ(Stored(SettingsKeys::kMusicVolume), 80);
  EXPECT_EQ(TextOf("OptionsScreen MUSIC Label"), "MUSIC (ENABLED)") << "on/off is a setting of its own";

  // A restart: the register back to its first values, the menu reads the file again.
  ResetRegisterForTests();
  audio->SetMusicVolume(1.0f);
  OpenMenu();
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.8f);
  Click("TitleScreen OPTIONS");
  EXPECT_EQ(TextOf("OptionsScreen MUSIC VOLUME Label"), "MUSIC VOLUME: 80%");
}

// A hand-edited file with a volume the screen cannot show plays at full volume and says so;
// older files without the two keys play at full volume.
TEST_F(VolumeOption, AVolumeNotOnOfferIsLoggedAndReadAsFull) {
  SettingsStore::Instance().SetInt(SettingsKeys::kMusicVolume, 55);
  SettingsStore::Instance().SetInt(SettingsKeys::kEffectsVolume, 300);
  SettingsStore::Instance().Save();
  OpenMenu();
  EXPECT_TRUE(Log::Contains("musicVolume 55", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("effectsVolume 300", LogLevel::Error));
  EXPECT_FLOAT_EQ(audio->musicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->sfxVolume(), 1.0f);
}

}  // namespace
}  // namespace rp::test
