#pragma once
// Debug and error lines. Diagnostics go to stderr (errors always, debug lines when verbose)
// and are also kept in memory so tests can read back what the game reported.
#include <string>
#include <string_view>
#include <vector>

namespace rp {

enum class LogLevel { Debug, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Error(std::string_view text);

  // Everything logged since the last Clear(), oldest first.
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when a line of that level contains the fragment.
  static bool Contains(std::string_view fragment, LogLevel level);
  static bool Contains(std::string_view fragment);

  // Debug lines are printed only when verbose; errors are printed unless quiet.
  static void SetVerbose(bool verbose);
  static void SetQuiet(bool quiet);
};

}  // namespace rp
