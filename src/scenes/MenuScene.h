#pragma once
// Scene 0: the main menu over the live background, with its screens:
//   title → singles → strength → line-up and match length → the match
//   title → doubles → mode → strength (against the computer) → doubles line-up → the match
//   title → options / customise
#include <string>

#include "scenes/MenuBackground.h"

namespace rp {

class Scene;

struct MenuSceneOptions {
  bool phone = false;  // phone layout: the device switch, and CONTROLS lists the touch controls
};

// Names of the objects tests and the launcher look for.
struct MenuNames {
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kCanvas = "MenuCanvas";
  static constexpr const char* kTitleScreen = "TitleScreen";
  static constexpr const char* kResultScreen = "ResultScreen";
  static constexpr const char* kResultPanel = "ResultPanel";
  static constexpr const char* kLevelLine = "LevelLine";
  static constexpr const char* kCareerNotice = "CareerNotice";
  static constexpr const char* kSinglesScreen = "SinglesScreen";
  static constexpr const char* kStrengthScreen = "StrengthScreen";
  static constexpr const char* kLineUpScreen = "LineUpScreen";
  static constexpr const char* kDoublesScreen = "DoublesScreen";
  static constexpr const char* kPadSeatsLine = "PadSeatsLine";  // under the doubles modes
  static constexpr const char* kDoublesStrengthScreen = "DoublesStrengthScreen";
  static constexpr const char* kDoublesLineUpScreen = "DoublesLineUpScreen";
  static constexpr const char* kFourPlayersEntry = "DoublesScreen FOUR PLAYERS";
  static constexpr const char* kOptionsScreen = "OptionsScreen";
  static constexpr const char* kCustomiseScreen = "CustomiseScreen";
  static constexpr const char* kControlsScreen = "ControlsScreen";
  static constexpr const char* kRebindScreen = "RebindScreen";
  static constexpr const char* kTrainingScreen = "TrainingScreen";
  static constexpr const char* kRacquetScreen = "RacquetScreen";
  static constexpr const char* kBackScene = MenuBackgroundNames::kBackScene;
  static constexpr const char* kBackgroundPicture = "BackgroundPicture";
};

void BuildMenuScene(Scene& scene, const MenuSceneOptions& options = {});

}  // namespace rp
