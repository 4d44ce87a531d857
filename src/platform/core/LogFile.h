#pragma once
// Where the log's lines are kept on disk (Log.h keeps them in memory and on the terminal).
#include <filesystem>

namespace rp {

struct LogFile {
  // Writes every line from now on to `file`, starting with the lines kept so far. The folder
  // is created when missing; the previous run's file is kept beside it as "<name>.1". When
  // the file cannot be written a warning says so and the lines stay in memory only.
  static bool Open(const std::filesystem::path& file);
  static void Close();
  // The open log file, or an empty path.
  static const std::filesystem::path& Path();
};

}  // namespace rp
