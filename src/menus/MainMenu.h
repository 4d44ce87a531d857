#pragma once
// The main menu's controller: restores the saved settings when the scene wakes and the saved
// progression when it starts, starts the match or the training scene, and saves, resets
// and quits. The mode actions themselves are in ModeActions.h; the screens that offer
// them are built by the menu scene.
#include "platform/core/Component.h"

namespace rp {

class AudioSource;
class Object;

class MainMenu : public Component {
 public:
  AudioSource* clickSound = nullptr;
  Object* backgroundObject = nullptr;  // the still background picture
  Object* backSceneObject = nullptr;   // the live background rally

  void OnWake() override;
  void OnStart() override;

  // Saves the progression (stat points spent in the customise screen survive), then
  // loads the match.
  static void PlayGame();
  static void TrainingMove();
  static void TrainingRacquet();
  // Saves the progression, then asks the platform to end the application.
  static void QuitGame();
  static void RESETGame();
  static void SaveGame();
  void ClickSound();

  static constexpr int kMenuScene = 0;
  static constexpr int kMatchScene = 1;
  static constexpr int kTrainingScene = 2;
};

// The in-match (and training) menu.
class GameMenu : public Component {
 public:
  Object* adObject = nullptr;

  void OnStart() override;
  // Back to the main menu; clears the computer flag, the training clock and the match length.
  static void ReturnToMain();
};

// What the main menu does on wake and start, for callers that start a match without the
// menu (the command line), so a match started that way keeps the saved progress.
void RestoreSettingsAndProgression();

}  // namespace rp
