/*
 * Connects the menu buttons to scene loads, saving and the shared register values. Settings are
 * read in OnWake, before OnStart loads the progression, and RestoreSettingsAndProgression makes
 * the same two reads in that order without needing a component.
 */
#include "menus/MainMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "progression/ProgressionActions.h"
#include "progression/SaveSystem.h"
#include "progression/SettingsKeys.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp {

void MainMenu::OnWake() {
  const SettingsReadResult read = ReadSettingsIntoRegister();
  // A stored true shows the still picture before the first frame; false or no key leaves
  // both objects as the scene built them.
  if (read.staticBackKeyPresent && read.staticBack) {
    if (backgroundObject) backgroundObject->SetActive(true);
    if (backSceneObject) backSceneObject->SetActive(false);
  }
}

void MainMenu::OnStart() { ProgressionActions::LoadSavedProgression(); }

void MainMenu::PlayGame() {
  SaveSystem::SavePlayer();
  SceneManager::LoadScene(kMatchScene);
}

void MainMenu::TrainingMove() {
  // Set before the scene change; being static, the choice does not depend on this menu object
  // staying alive.
  TrainingSStatics::trainingType = "move";
  SceneManager::LoadScene(kTrainingScene);
}

void MainMenu::TrainingRacquet() {
  TrainingSStatics::trainingType = "racquet";
  SceneManager::LoadScene(kTrainingScene);
}

void MainMenu::QuitGame() {
  SaveSystem::SavePlayer();
  Application::Quit(0);
}

void MainMenu::RESETGame() { ProgressionActions::RESETGame(); }

void MainMenu::SaveGame() { ProgressionActions::SaveGame(); }

void MainMenu::ClickSound() {
  if (clickSound) clickSound->Play();
}

void GameMenu::OnStart() {
  // The object is only switched on here; on other devices it keeps the state the scene gave it.
  if (SinglePlayerCameraStatics::isMobile && adObject) adObject->SetActive(true);
}

void GameMenu::ReturnToMain() {
  SceneManager::LoadScene(MainMenu::kMenuScene);
  WriteReturnToMainValues();
}

void RestoreSettingsAndProgression() {
  // The result is dropped because there are no background objects to switch here.
  ReadSettingsIntoRegister();
  ProgressionActions::LoadSavedProgression();
}

}  // namespace rp
