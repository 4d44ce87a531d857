#pragma once
// Where the game keeps what it writes: the config folder (settings and preferences), the
// persistent data folder (the progression file) and the state folder (the log). Defaults
// follow the XDG base directories:
//   config  $XDG_CONFIG_HOME/rallypoint, else $HOME/.config/rallypoint
//   data    $XDG_DATA_HOME/rallypoint,   else $HOME/.local/share/rallypoint
//   state   $XDG_STATE_HOME/rallypoint,  else $HOME/.local/state/rallypoint
// With HOME unset too, each falls back to a folder under the current directory (logged).
// The command line (--config-dir, --data-dir) overrides them through Set(); a data folder
// given there holds the log too, so a run pointed at one folder writes nothing elsewhere. Folders are not
// created here: the stores create them on their first write (EnsureFolder).
#include <cstdint>
#include <filesystem>

namespace rp {

class StorePaths {
 public:
  // Points the stores at these folders; an empty path keeps that folder's default. Relative
  // paths are made absolute against the current directory at the time of the call.
  static void Set(const std::filesystem::path& configDir, const std::filesystem::path& dataDir);
  // Forgets any Set() and works the defaults out again from the environment (tests).
  static void ResetToDefaults();

  static const std::filesystem::path& configDir();
  static const std::filesystem::path& dataDir();
  static const std::filesystem::path& stateDir();

  // Changes at every Set() / ResetToDefaults(), so the process-wide stores know to reload.
  static std::uint64_t generation();

  // Creates the folder and its parents when missing. Logs and returns false on failure.
  static bool EnsureFolder(const std::filesystem::path& folder);
};

}  // namespace rp
