// The main menu's wake and start restore the stores; its buttons save and load scenes.
#include <gtest/gtest.h>

#include "menus/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "progression/SaveSystem.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "support/TempFolder.h"

using namespace rp;

namespace {

// Registers three scenes, of which only index 0 holds a MainMenu. The match and training scenes
// have a single bare object, enough for activeIndex to show where a button led. The pointers stay
// null until scene 0 is loaded, and each later load points them at the new objects.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRegisterForTests();
    Log::Clear();
    engine.scenes().Register(0, "menu", [this](Scene& s) {
      Object& menuObject = s.CreateObject("MainMenu");
      picture = &s.CreateObject("Picture");
      picture->SetActive(false);
      live = &s.CreateObject("LiveBackground");
      menu = &menuObject.AddComponent<MainMenu>();
      // These fields are filled after AddComponent returns, so the menu can only swap the
      // backgrounds if its wake runs after the builder has finished.
      menu->backgroundObject = picture;
      menu->backSceneObject = live;
    });
    engine.scenes().Register(1, "match", [](Scene& s) { s.CreateObject("Court"); });
    engine.scenes().Register(2, "training", [](Scene& s) { s.CreateObject("Hall"); });
  }
  // Declared before the engine so that it is destroyed after it: the temporary folder outlives the
  // scenes that use it.
  test::StoreSandbox sandbox;
  Engine engine;
  MainMenu* menu = nullptr;
  Object* picture = nullptr;
  Object* live = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, FirstStartWithEmptyStoresGivesTheDefaults) {
  engine.LoadSceneNow(0);
  engine.RunFrame();
  EXPECT_TRUE(MusicOptionMenuStatics::menuMusic);
  EXPECT_TRUE(SinglePlayerCameraStatics::altCamera);
  EXPECT_EQ(QualityOptionMenuStatics::qualityMenu, 2);
  EXPECT_EQ(Application::qualityLevel, 2);
  EXPECT_FALSE(BackgroundOptionMenuStatics::staticBackground);
  EXPECT_FALSE(picture->activeSelf());
  EXPECT_TRUE(live->activeSelf());
  EXPECT_EQ(PlayerMovementStatics::playerLevel, 1);
  // With no progression file the load is logged as failed and the level stays at its initial 1.
  EXPECT_TRUE(Log::Contains("Save file not found in "));
}

TEST_F(MainMenuTest, StoredStaticBackgroundSwapsTheBackgroundsBeforeTheFirstFrame) {
  SettingsStore::Instance().SetBool("staticBack", true);
  SettingsStore::Instance().SetBool("musicOn", false);
  SettingsStore::Instance().SetInt("qualityLevel", 0);
  ASSERT_TRUE(SettingsStore::Instance().Save());
  engine.LoadSceneNow(0);  // wake only: no frame yet
  EXPECT_TRUE(picture->activeSelf());
  EXPECT_FALSE(live->activeSelf());
  EXPECT_FALSE(MusicOptionMenuStatics::menuMusic);
  EXPECT_EQ(Application::qualityLevel, 0);
}

TEST_F(MainMenuTest, AStoredQualityOutsideTheLevelsReadsAsTheDefault) {
  // The quality levels run from 0 to 3, so 9 must be replaced by the default 2 and reported as an
  // error.
  SettingsStore::Instance().SetInt("qualityLevel", 9);
  ASSERT_TRUE(SettingsStore::Instance().Save());
  engine.LoadSceneNow(0);
  EXPECT_EQ(QualityOptionMenuStatics::qualityMenu, 2);
  EXPECT_TRUE(Log::Contains("qualityLevel", LogLevel::Error));
}

TEST_F(MainMenuTest, PlayGameSavesTheSpentPointsThenLoadsTheMatch) {
  engine.LoadSceneNow(0);
  engine.RunFrame();
  PlayerMovementStatics::playerLevel = 3;
  PlayerMovementStatics::speedBoost = 4;
  PlayerMovementStatics::playerPoints = 6;
  MainMenu::PlayGame();
  // PlayGame only requests the match; the menu is still active until the frame has run.
  EXPECT_EQ(engine.scenes().activeIndex(), 0);  // at the end of the frame
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
  // Reads the record back from the file, so the check does not depend on the statics set above.
  const auto saved = SaveSystem::LoadPlayer();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 3);
  EXPECT_EQ(saved->spdBST, 4);
}

TEST_F(MainMenuTest, EnteringTheMenuAgainReplacesUnsavedProgress) {
  engine.LoadSceneNow(0);
  engine.RunFrame();
  PlayerMovementStatics::playerLevel = 2;
  // The file now holds level 2 and speed boost 0. The boost of 5 set next exists only in memory,
  // so the reload in the menu must bring back 0 while level 2 survives.
  MainMenu::SaveGame();
  PlayerMovementStatics::speedBoost = 5;  // spent, then training entered without a save
  MainMenu::TrainingMove();
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().activeIndex(), 2);
  EXPECT_EQ(*TrainingSStatics::trainingType, "move");
  GameMenu::ReturnToMain();
  // The first frame carries out the requested load, the second runs with the menu as the active
  // scene.
  engine.RunFrames(2);
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  EXPECT_EQ(PlayerMovementStatics::playerLevel, 2);
  EXPECT_EQ(PlayerMovementStatics::speedBoost, 0);
}

TEST_F(MainMenuTest, ReturnToMainClearsTheComputerFlagTheClockAndTheMatchLength) {
  // Starting in the match makes the later index 0 proof that ReturnToMain asked for the menu.
  engine.LoadSceneNow(1);
  PlayGameHard();
  PointsStatics::pointsToWin = 21;
  PointsStatics::gamesToWin = 3;
  TrainingSStatics::timerOn = true;
  GameMenu::ReturnToMain();
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  EXPECT_FALSE(BotMovementStatics::amIABot);
  EXPECT_FALSE(TrainingSStatics::timerOn);
  EXPECT_EQ(PointsStatics::pointsToWin, 0);
  EXPECT_EQ(PointsStatics::gamesToWin, 0);
  EXPECT_EQ(BotMovementStatics::difficultyLevel, 2);  // mode values keep their last choice
}

TEST_F(MainMenuTest, QuitGameSavesAndAsksToQuit) {
  engine.LoadSceneNow(0);
  PlayerMovementStatics::playerLevel = 4;
  // QuitGame only raises a flag here, so the test goes on running and can read what was saved. The
  // level was set after the menu woke, so its load cannot overwrite the 4.
  MainMenu::QuitGame();
  EXPECT_TRUE(Application::quitRequested);
  ASSERT_TRUE(SaveSystem::LoadPlayer());
  EXPECT_EQ(SaveSystem::LoadPlayer()->level, 4);
}
