#pragma once
// Reads and writes the progression file, <data folder>/player.qzr (PlayerDataFormat.h).
// Saving goes through a temporary file and a rename, so a crash or a full disk during a save
// leaves the previous progress on disk instead of a cut file.
#include <optional>
#include <string>

#include "menus/PlayerData.h"

namespace rp {

class SaveSystem {
 public:
  static constexpr const char* kFileName = "player.qzr";
  // A file that could not be read is copied here before the next save replaces it.
  static constexpr const char* kUnreadableCopySuffix = ".damaged";

  // The data folder joined with "/" to the file name.
  static std::string SavePath();

  // Writes the current progression values. Values outside their ranges (only a fault
  // elsewhere makes them) are logged and saved as the nearest values in range, so the file
  // always loads again. False (logged) when the file could not be replaced; the previous
  // file is then untouched.
  static bool SavePlayer();

  // The saved record, or nothing (logged) when there is no file or it cannot be read as a
  // PlayerData with values in range.
  static std::optional<PlayerData> LoadPlayer();
};

}  // namespace rp
