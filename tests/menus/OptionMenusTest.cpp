// The option buttons: captions from the register, presses toggle, every press saves.
#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "menus/OptionMenus.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Puts MainMenu and the option menus on one object, because the captions show register values that
// MainMenu restores from the store. Each label is a separate Text object wired in by hand, and
// every load of scene 0 builds new objects and resets these pointers.
class OptionMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    ui = &engine.AddSubsystem(std::make_unique<UiSystem>());
    engine.scenes().Register(0, "menu", [this](Scene& s) {
      Object& root = s.CreateObject("Options");
      root.AddComponent<MainMenu>();
      music = &root.AddComponent<MusicOptionMenu>();
      camera = &root.AddComponent<CameraOptionMenu>();
      quality = &root.AddComponent<QualityOptionMenu>();
      background = &root.AddComponent<BackgroundOptionMenu>();
      music->musicText = &s.CreateObject("MusicLabel").AddComponent<Text>();
      camera->cameraText = &s.CreateObject("CameraLabel").AddComponent<Text>();
      quality->qualityText = &s.CreateObject("QualityLabel").AddComponent<Text>();
      background->backgroundText = &s.CreateObject("BackgroundLabel").AddComponent<Text>();
      background->backgroundObject = &s.CreateObject("Picture");
      // The picture starts hidden and the live scene shown, which matches the dynamic background
      // an empty store gives.
      background->backgroundObject->SetActive(false);
      background->backSceneObject = &s.CreateObject("Live");
      secret = &s.CreateObject("Secret");
      root.AddComponent<SecretButton>().secretLevel = secret;
    });
  }
  // The frame after the load lets the components start, so captions and the secret entry are
  // settled when it returns. It may be called again in one test to get a fresh scene.
  void Load() {
    engine.LoadSceneNow(0);
    engine.RunFrame();
  }
  test::StoreSandbox sandbox;
  Engine engine;
  UiSystem* ui = nullptr;
  MusicOptionMenu* music = nullptr;
  CameraOptionMenu* camera = nullptr;
  QualityOptionMenu* quality = nullptr;
  BackgroundOptionMenu* background = nullptr;
  Object* secret = nullptr;
};

}  // namespace

TEST_F(OptionMenus, FirstStartShowsTheDefaultCaptions) {
  Load();
  EXPECT_EQ(music->musicText->text, "MUSIC (ENABLED)");
  EXPECT_EQ(camera->cameraText->text, "CAMERA: SIDE VIEW");
  EXPECT_EQ(quality->qualityText->text, "QUALITY: HIGH");
  EXPECT_EQ(background->backgroundText->text, "DYNAMIC BACKGROUND");
  EXPECT_EQ(Application::qualityLevel, 2);
}

TEST_F(OptionMenus, FourQualityPressesComeBackAndEachPressIsSaved) {
  Load();
  // The default level is 2, so the presses go 2 to 3, wrap to 0, then 1 and back to 2.
  const char* expected[] = {"QUALITY: ULTRA", "QUALITY: LOW", "QUALITY: MEDIUM", "QUALITY: HIGH"};
  const int levels[] = {3, 0, 1, 2};
  for (int i = 0; i < 4; ++i) {
    quality->QualityModifier();
    EXPECT_EQ(quality->qualityText->text, expected[i]);
    EXPECT_EQ(Application::qualityLevel, levels[i]);
    SettingsStore fresh(SettingsStore::Instance().file());  // what a restart would read
    // The fallback of -1 is no valid level, so a key missing from the file fails the check.
    EXPECT_EQ(fresh.GetInt("qualityLevel", -1), levels[i]);
  }
}

TEST_F(OptionMenus, TwoStateButtonsToggleAndSave) {
  Load();
  music->MusicModifier();
  camera->CameraModifier();
  EXPECT_EQ(music->musicText->text, "MUSIC (DISABLED)");
  EXPECT_EQ(camera->cameraText->text, "CAMERA: BACK VIEW");
  EXPECT_FALSE(MusicOptionMenuStatics::menuMusic);
  EXPECT_FALSE(SinglePlayerCameraStatics::altCamera);
  SettingsStore fresh(SettingsStore::Instance().file());
  // The fallback is the opposite of the expected value here and below, so an unsaved setting
  // cannot pass by default.
  EXPECT_FALSE(fresh.GetBool("musicOn", true));
  EXPECT_FALSE(fresh.GetBool("cameraOn", true));
  music->MusicModifier();
  EXPECT_EQ(music->musicText->text, "MUSIC (ENABLED)");
  EXPECT_TRUE(SettingsStore(SettingsStore::Instance().file()).GetBool("musicOn", false));
}

TEST_F(OptionMenus, BackgroundPressSwapsTheBackgroundsAndFreesTheRally) {
  Load();
  // A different flag is cleared on each bot; the press must leave both flags set on both, or a bot
  // caught in its pause would stay stopped.
  BackgroundBot1Statics::allowMovement = false;  // a background player in its post-hit pause
  BackgroundBot2Statics::delayStarted = false;
  background->BkrndModifier();
  EXPECT_EQ(background->backgroundText->text, "STATIC BACKGROUND");
  EXPECT_TRUE(background->backgroundObject->activeSelf());
  EXPECT_FALSE(background->backSceneObject->activeSelf());
  EXPECT_TRUE(BackgroundBot1Statics::delayStarted && BackgroundBot2Statics::delayStarted);
  EXPECT_TRUE(BackgroundBot1Statics::allowMovement && BackgroundBot2Statics::allowMovement);
  EXPECT_TRUE(SettingsStore(SettingsStore::Instance().file()).GetBool("staticBack", false));
  background->BkrndModifier();
  EXPECT_EQ(background->backgroundText->text, "DYNAMIC BACKGROUND");
  EXPECT_FALSE(background->backgroundObject->activeSelf());
}

TEST_F(OptionMenus, SecretEntryOpensAtLevel25) {
  struct Case {
    int level;
    bool shown;
  };
  // 24 and 25 sit on either side of the limit. The entry is created active, so for 24 and 1 it is
  // SecretButton that has to hide it.
  for (const Case c : {Case{24, false}, Case{25, true}, Case{30, true}, Case{1, false}}) {
    PlayerMovementStatics::playerLevel = c.level;
    // The menu start reads the file; keep the level by saving it first.
    MainMenu::SaveGame();
    Load();
    EXPECT_EQ(secret->activeSelf(), c.shown) << c.level;
  }
}

namespace {
// Borrows the engine and UI system of OptionMenus but loads its own scene 3, so the option
// pointers stay null in these tests.
class Focus : public OptionMenus {
 protected:
  void Build(bool phone) {
    // Set before the scene loads, so FirstSelected already finds the right layout in its first
    // frame.
    SinglePlayerCameraStatics::isMobile = phone;
    engine.scenes().Register(3, "focus", [this](Scene& s) {
      Object& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      canvas.AddComponent<RectTransform>();
      first = &s.CreateObject("Play", "Untagged", &canvas);
      first->AddComponent<RectTransform>();
      first->AddComponent<Button>();
      // A second button gives the focus somewhere else to land, so finding Play selected means
      // FirstObject was followed.
      Object& other = s.CreateObject("Quit", "Untagged", &canvas);
      other.AddComponent<RectTransform>().anchoredPosition = {0, -120};
      other.AddComponent<Button>();
      s.CreateObject("Focus").AddComponent<FirstSelected>().FirstObject = first;
    });
    engine.LoadSceneNow(3);
    engine.RunFrame();
  }
  Object* first = nullptr;
};
}  // namespace

TEST_F(Focus, DesktopSelectsTheFirstElementAndReselectsWhenFocusIsLost) {
  Build(false);
  ASSERT_NE(EventSystem::current(), nullptr);
  EXPECT_EQ(EventSystem::current()->selectedObject(), first);
  // The cast gives the null a type, so the call resolves to the form taking a Selectable.
  EventSystem::current()->SetSelected(static_cast<Selectable*>(nullptr));
  // Lost focus is noticed during a frame, not at the moment it is cleared.
  engine.RunFrame();
  EXPECT_EQ(EventSystem::current()->selectedObject(), first);
  EXPECT_TRUE(Log::Contains("reselecting first input", LogLevel::Debug));
}

TEST_F(Focus, PhoneLayoutNeverSelectsOrLogs) {
  Build(true);
  // On the desktop one frame is enough to select or reselect, so these extra frames with nothing
  // selected show that the phone layout leaves the focus alone.
  engine.RunFrames(3);
  EXPECT_EQ(EventSystem::current()->selected(), nullptr);
  EXPECT_FALSE(Log::Contains("reselecting first input"));
}
