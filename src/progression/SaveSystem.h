#pragma once
// Reads and writes the progression file, <data folder>/player.qzr (PlayerDataFormat.h).
// Saving goes through a temporary file and a rename, so a crash or a full disk during a save
// leaves the previous progress on disk instead of a cut file.
//
// A file that is there but cannot be read as a progression record (damaged, too large) is never
// overwritten: loading moves it aside to a kept copy (KeptCopies.h) and says where, and when
// even that is impossible nothing is saved over it. A file that is there but not ours to read
// (permission) is not damaged: it stays where it is, the player is told, and nothing is saved.
// Kept copies of a higher level than the current career are never trimmed.
#include <optional>
#include <string>

#include "progression/PlayerData.h"

namespace rp {

class SaveSystem {
 public:
  static constexpr const char* kFileName = "player.qzr";

  // The data folder joined with "/" to the file name.
  static std::string SavePath();

  // Writes the current progression values. Values outside their ranges (only a fault
  // elsewhere makes them) are logged and saved as the nearest values in range, so the file
  // always loads again. False (logged) when the progress could not be saved; the file on
  // disk is then the previous one, untouched.
  static bool SavePlayer();

  // The saved record, or nothing (logged) when there is no file or it cannot be read as a
  // PlayerData with values in range.
  static std::optional<PlayerData> LoadPlayer();

  // True while the latest save into the current data folder failed: the player's latest
  // progress is not on disk. The process then ends with a failure status.
  static bool LastSaveFailed();

  // What the main menu says about the career after the latest load: "" when it loaded or was
  // not there; else that it cannot be loaded or saved and why, or where its damaged copy is.
  static const std::string& CareerNotice();
};

}  // namespace rp
