#pragma once
// What the main menu does with the progression: read it when the menu starts, and the reset
// and save buttons. MainMenu's actions of the same names call these.
#include "progression/PlayerData.h"

namespace rp {

struct ProgressionActions {
  // Copies a record's seven progression values into PlayerMovementStatics.
  static void ApplyPlayerData(const PlayerData& data);
  // Main menu start: replaces the progression values from the file when it can be read and
  // leaves them as they are otherwise. True when a record was applied.
  static bool LoadSavedProgression();
  // The reset button: level 1, nothing else, then saved.
  static void RESETGame();
  // The save button.
  static void SaveGame();
};

}  // namespace rp
