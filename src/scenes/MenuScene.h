#pragma once
// Scene 0: the main menu over the live background, with its screens:
//   title → singles → strength → line-up and match length → the match
//   title → options / customise
#include <string>

namespace rp {

class Scene;

struct MenuSceneOptions {
  bool phone = false;  // phone layout: the device switch hides the desktop-only entries
};

// Names of the objects tests and the launcher look for.
struct MenuNames {
  static constexpr const char* kMenu = "MainMenu";
  static constexpr const char* kCanvas = "MenuCanvas";
  static constexpr const char* kTitleScreen = "TitleScreen";
  static constexpr const char* kSinglesScreen = "SinglesScreen";
  static constexpr const char* kStrengthScreen = "StrengthScreen";
  static constexpr const char* kLineUpScreen = "LineUpScreen";
  static constexpr const char* kOptionsScreen = "OptionsScreen";
  static constexpr const char* kCustomiseScreen = "CustomiseScreen";
  static constexpr const char* kControlsScreen = "ControlsScreen";
  static constexpr const char* kBackScene = "BackScene";
  static constexpr const char* kBackgroundPicture = "BackgroundPicture";
};

void BuildMenuScene(Scene& scene, const MenuSceneOptions& options = {});

}  // namespace rp
