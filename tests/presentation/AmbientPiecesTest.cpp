// Frame cap, device switch and music switches through the real frame loop, headless.
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAudio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "presentation/FrameLimiter.h"
#include "presentation/MobileAssembler.h"
#include "presentation/MusicSwitch.h"
#include "setup/Register.h"

using namespace rp;

namespace {

// Every sample is 0.25 at 8000 samples a second, so the length alone sets the size: 0.5 seconds
// gives 4000 samples. The cast drops any fraction of a sample.
ClipPtr Tone(double seconds) {
  return AudioClip::FromFloat("tone", std::vector<float>(std::size_t(seconds * 8000), 0.25f), 8000);
}

// The switches under test are statics and outlive each engine, so the register is reset both
// before and after a test. The frame rate is put back to 60 by hand for the tests that follow.
struct AmbientFixture : ::testing::Test {
  Engine engine;
  // Members are initialised in the order they are declared, so engine must stay above this
  // reference, which comes from it.
  AudioSystem& audio = engine.AddSubsystem(OpenAudio(/*headless=*/true));
  void SetUp() override { ResetRegisterForTests(); }
  void TearDown() override {
    ResetRegisterForTests();
    Application::targetFrameRate = 60;
  }
};

TEST_F(AmbientFixture, FrameLimiterSetsSixtyWhenItWakes) {
  // Starting from 0 means that the 60 checked below can only have been set during the load; no
  // frame is run.
  Application::targetFrameRate = 0;
  engine.scenes().Register(0, "any", [](Scene& s) { s.CreateObject("FrameLimiter").AddComponent<FrameLimiter>(); });
  engine.LoadSceneNow(0);  // wake only
  EXPECT_EQ(Application::targetFrameRate, 60);
}

// --- music ---

template <class Music>
struct MusicScene {
  // Filled in by the scene builder, which runs inside the constructor's LoadSceneNow, so it is
  // ready once the object exists.
  AudioSource* source = nullptr;
  explicit MusicScene(Engine& engine, double clipSeconds = 4.0, bool loop = true) {
    // The builder keeps a pointer to this MusicScene, so the object must stay alive and in place
    // for as long as scene 0 may be loaded again.
    engine.scenes().Register(0, "music", [this, clipSeconds, loop](Scene& s) {
      Object& o = s.CreateObject("Music");
      source = &o.AddComponent<AudioSource>();
      source->clip = Tone(clipSeconds);
      source->loop = loop;
      source->category = AudioCategory::Music;
      // Added last, when the object already has its source with the clip set.
      o.AddComponent<Music>();
    });
    engine.LoadSceneNow(0);
  }
};

// Each test below runs once per music component. The base class depends on the type parameter, so
// the tests must reach engine through this->.
template <class Music>
class MusicSwitchTest : public AmbientFixture {};
using MusicKinds = ::testing::Types<MenuMusic, MusicOptionGame>;
TYPED_TEST_SUITE(MusicSwitchTest, MusicKinds);

TYPED_TEST(MusicSwitchTest, OffStaysSilentOnStartsWithinOneFrameOffStopsWithinOne) {
  MusicOptionMenuStatics::menuMusic = false;
  MusicScene<TypeParam> scene(this->engine);
  this->engine.RunFrames(10);
  EXPECT_FALSE(scene.source->isPlaying());

  MusicOptionMenuStatics::menuMusic = true;
  this->engine.RunFrame();
  EXPECT_TRUE(scene.source->isPlaying());
  this->engine.RunFrames(30);
  // Thirty frames at 60 a second are half a second of play; 0.4 leaves room for slack in the audio
  // clock.
  EXPECT_GT(scene.source->time(), 0.4);

  MusicOptionMenuStatics::menuMusic = false;
  this->engine.RunFrame();
  EXPECT_FALSE(scene.source->isPlaying());

  // On again: from the beginning.
  MusicOptionMenuStatics::menuMusic = true;
  this->engine.RunFrame();
  ASSERT_TRUE(scene.source->isPlaying());
  // A source that carried on from where it stopped would still be past 0.4 seconds. One frame is
  // about 0.017, so a value below 0.05 shows a fresh start.
  EXPECT_LT(scene.source->time(), 0.05);
}

TYPED_TEST(MusicSwitchTest, AClipThatEndsStartsAgainAtOnce) {
  MusicOptionMenuStatics::menuMusic = true;
  // With loop off the source ends by itself after half a second, so any further sound must come
  // from the component starting it again.
  MusicScene<TypeParam> scene(this->engine, /*clipSeconds=*/0.5, /*loop=*/false);
  this->engine.RunFrame();
  ASSERT_TRUE(scene.source->isPlaying());
  // Across the clip's end the music never goes quiet for a whole frame.
  for (int frame = 0; frame < 90; ++frame) {
    // Ninety frames are 1.5 seconds, so the half-second clip runs out more than once within the
    // loop.
    this->engine.RunFrame();
    ASSERT_TRUE(scene.source->isPlaying()) << "silent after frame " << frame;
  }
}

TEST_F(AmbientFixture, MusicWithoutASourceDoesNothing) {
  // The option is on, so the missing AudioSource is the only reason for silence.
  MusicOptionMenuStatics::menuMusic = true;
  engine.scenes().Register(0, "bare", [](Scene& s) { s.CreateObject("Music").AddComponent<MusicOptionGame>(); });
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  EXPECT_EQ(audio.activeSources(), 0u);
}

TEST_F(AmbientFixture, MenuMusicObjectPlaysTheMenuClipOnlyWhileTheOptionIsOn) {
  MusicOptionMenuStatics::menuMusic = false;
  AudioSource* source = nullptr;
  engine.scenes().Register(0, "menu", [&source](Scene& s) { source = AddMenuMusic(s).GetComponent<AudioSource>(); });
  engine.LoadSceneNow(0);
  // These two checks must stop the test on failure, because the lines after them dereference the
  // source and its clip.
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name(), "music_menu");
  EXPECT_EQ(source->category, AudioCategory::Music);
  engine.RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
  MusicOptionMenuStatics::menuMusic = true;
  engine.RunFrame();
  EXPECT_TRUE(source->isPlaying());
}

// --- device switch ---

struct MenuEntries {
  Object* menu = nullptr;
  Object* doubles4P = nullptr;
  Object* controls = nullptr;
  Object* quit = nullptr;
  Object* singles = nullptr;
};

// Loads a menu as scene 0 and returns its entries after one frame. The pointers belong to that
// scene and must not be used once another one is loaded.
MenuEntries BuildMenu(Engine& engine, bool phone) {
  // Static because the registered builder outlives this call and writes here without a capture; a
  // reference to an ordinary local would dangle if the scene were loaded again.
  static MenuEntries entries;
  entries = {};
  engine.scenes().Register(0, "menu", [phone](Scene& s) {
    entries.menu = &s.CreateObject("MainMenu");
    entries.doubles4P = &s.CreateObject("Doubles4P", "Untagged", entries.menu);
    entries.controls = &s.CreateObject("Controls", "Untagged", entries.menu);
    entries.singles = &s.CreateObject("Singles", "Untagged", entries.menu);
    entries.quit = &s.CreateObject("Quit", "Untagged", entries.menu);
    AddMobileAssemblerIfPhone(*entries.menu, entries.doubles4P, entries.quit, phone);
  });
  engine.LoadSceneNow(0);
  engine.RunFrame();
  return entries;
}

TEST_F(AmbientFixture, PhoneLayoutHidesFourPersonDoublesAndQuitAndMarksThePhone) {
  const MenuEntries m = BuildMenu(engine, /*phone=*/true);
  EXPECT_TRUE(SinglePlayerCameraStatics::isMobile);
  EXPECT_FALSE(m.doubles4P->activeSelf());
  EXPECT_FALSE(m.quit->activeSelf());
  EXPECT_TRUE(m.controls->activeSelf()) << "a phone's CONTROLS lists the touch controls";
  EXPECT_TRUE(m.singles->activeSelf());
  EXPECT_NE(m.menu->GetComponent<MobileAssembler>(), nullptr);
}

TEST_F(AmbientFixture, DesktopKeepsTheEntriesAndStaysADesktop) {
  const MenuEntries m = BuildMenu(engine, /*phone=*/false);
  EXPECT_FALSE(SinglePlayerCameraStatics::isMobile);
  EXPECT_TRUE(m.doubles4P->activeSelf());
  EXPECT_TRUE(m.controls->activeSelf());
  EXPECT_TRUE(m.quit->activeSelf());
  // The component is absent on a desktop, not merely idle.
  EXPECT_EQ(m.menu->GetComponent<MobileAssembler>(), nullptr);
}

TEST_F(AmbientFixture, PhoneStaysAPhoneAfterTheMenuIsLeft) {
  BuildMenu(engine, /*phone=*/true);
  // This scene has no MobileAssembler, so the flag can only hold if leaving the menu does not
  // clear it.
  engine.scenes().Register(1, "match", [](Scene& s) { s.CreateObject("Court"); });
  engine.LoadSceneNow(1);
  engine.RunFrames(2);
  EXPECT_TRUE(SinglePlayerCameraStatics::isMobile);
}

}  // namespace
