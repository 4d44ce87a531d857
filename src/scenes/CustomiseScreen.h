#pragma once
// The customise screen of the main menu: the level, the experience toward the next level and
// the points to spend, the four boosts with a + button each, RESET STAT POINTS, the racquet
// list, SAVE, RESET PROGRESS and BACK. CustomizeMenu (on the screen object) does the
// spending and fills the labels when the screen is first shown.

namespace rp {

class MainMenu;
class MenuScreens;
class Object;

// Names of the screen's objects (tests and the launcher look for them).
struct CustomiseScreenNames {
  static constexpr const char* kLevel = "LevelLabel";
  static constexpr const char* kExperience = "ExperienceLabel";
  static constexpr const char* kExperienceBar = "ExperienceBar";
  static constexpr const char* kPoints = "PointsLabel";
  static constexpr const char* kSpeed = "SpeedLabel";
  static constexpr const char* kAccuracy = "AccuracyLabel";
  static constexpr const char* kPower = "PowerLabel";
  static constexpr const char* kEnergy = "EnergyLabel";
  static constexpr const char* kSpeedPlus = "SpeedPlus";
  static constexpr const char* kAccuracyPlus = "AccuracyPlus";
  static constexpr const char* kPowerPlus = "PowerPlus";
  static constexpr const char* kEnergyPlus = "EnergyPlus";
  static constexpr const char* kResetStats = "ResetStatPointsButton";
  static constexpr const char* kRacquet = "RacquetList";
  static constexpr const char* kRacquetDescription = "RacquetDescription";
  static constexpr const char* kSave = "SaveButton";
  static constexpr const char* kResetProgress = "ResetProgressButton";
  static constexpr const char* kBack = "CustomiseBackButton";
  // RESET PROGRESS asks first, on a screen of its own (Escape or NO go back unchanged).
  static constexpr const char* kResetConfirm = "ResetConfirmScreen";
  static constexpr const char* kResetQuestion = "ResetQuestion";
  static constexpr const char* kResetYes = "ResetYesButton";
  static constexpr const char* kResetNo = "ResetNoButton";
};

// The question RESET PROGRESS asks before it starts the career again.
inline constexpr const char* kResetQuestionText = "Reset your career to level 1? This cannot be undone.";

// Builds the screen (named MenuNames::kCustomiseScreen) under the menu canvas and adds it to
// the screens, with the question RESET PROGRESS asks first; every button also plays the
// menu's click.
Object& BuildCustomiseScreen(Object& canvas, MenuScreens& screens, MainMenu& menu);

}  // namespace rp
