#pragma once
// Diagnostic lines. They are for developers: every line goes to the log file (once one is
// opened, see LogFile.h) and is kept in memory so tests can read back what the game reported.
// The terminal shows only warnings, the lines a person should act on (a bad command-line value,
// progress that could not be saved), and notices, plain lines a person should know about
// ("playing silently"); a verbose run shows every line.
#include <string>
#include <string_view>
#include <vector>

namespace rp {

enum class LogLevel { Debug, Error, Warning, Notice };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Error(std::string_view text);
  // Something the person running the game should act on; always shown on the terminal.
  static void Warning(std::string_view text);
  // A plain line a person should know about ("playing silently"); shown without a tag.
  static void Notice(std::string_view text);

  // Everything logged since the last Clear(), oldest first.
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // True when a line of that level contains the fragment.
  static bool Contains(std::string_view fragment, LogLevel level);
  static bool Contains(std::string_view fragment);

  // Verbose: the terminal shows every line, not only warnings. Quiet: it shows none (tests
  // that provoke warnings on purpose).
  static void SetVerbose(bool verbose);
  static void SetQuiet(bool quiet);
  static bool verbose();
  // The log file: LogFile.h.
};

}  // namespace rp
