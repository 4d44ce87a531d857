/*
 * Passes every diagnostic line through one function that keeps it in memory, appends it to the
 * open log file and decides whether the terminal shows it. All of this works on a single
 * process-wide state, which the file functions share. Opening a file replays the lines kept so
 * far, so messages logged before the location was known still reach the disk.
 */
#include "platform/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/LogFile.h"

namespace rp {
namespace {

// Kept bounded so a long soak run cannot grow memory without limit.
constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
  std::vector<LogLine> lines;
  bool verbose = false;
  bool quiet = false;
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug]";
    case LogLevel::Error: return "[error]";
    case LogLevel::Warning: return "[warning]";
    case LogLevel::Notice: return "[notice]";
  }
  return "[?]";
}

// Wall-clock time of day (UTC) with milliseconds, so a log can be lined up with other logs.
std::string TimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder leaves the part within the second: 12345 ms since the epoch gives 345.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", parts.tm_hour, parts.tm_min, parts.tm_sec, int(millis));
  return text;
}

// The time is taken at writing, so lines replayed by Open carry the moment of opening. Without an
// open file this does nothing.
void WriteToFile(const LogLine& line) {
  std::FILE* file = State().file;
  if (!file) return;
  // Flushed line by line: the lines before a crash are the ones that matter.
  std::fprintf(file, "%s %s %s\n", TimeOfDay().c_str(), Tag(line.level), line.text.c_str());
  std::fflush(file);
}

void Emit(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Drops the oldest half at once, so the costly shift happens once in 5000 lines: at 10000 kept,
  // 5000 go and the new line makes 5001. References into Lines() do not survive this.
  if (state.lines.size() >= kMaxKeptLines)
    state.lines.erase(state.lines.begin(), state.lines.begin() + kMaxKeptLines / 2);
  state.lines.push_back({level, std::string(text)});
  WriteToFile(state.lines.back());
  // Quiet wins over verbose. Errors reach the terminal only in a verbose run.
  const bool shown = !state.quiet && (state.verbose || level == LogLevel::Warning || level == LogLevel::Notice);
  if (!shown) return;
  if (level == LogLevel::Notice)  // a plain line for the player, no tag
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  else
    std::fprintf(stderr, "%s %.*s\n", Tag(level), int(text.size()), text.data());
}

}  // namespace

void Log::Debug(std::string_view text) { Emit(LogLevel::Debug, text); }
void Log::Error(std::string_view text) { Emit(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Emit(LogLevel::Warning, text); }

void Log::Notice(std::string_view text) { Emit(LogLevel::Notice, text); }

const std::vector<LogLine>& Log::Lines() { return State().lines; }
// Forgets the kept lines only; the file and the terminal switches stay as they are.
void Log::Clear() { State().lines.clear(); }

bool Log::Contains(std::string_view fragment, LogLevel level) {
  for (const auto& line : State().lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Log::Contains(std::string_view fragment) {
  for (const auto& line : State().lines)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
bool Log::verbose() { return State().verbose; }

// Closing first means a failed open leaves no file in use, and the warning below then goes to
// memory and the terminal alone.
bool LogFile::Open(const std::filesystem::path& file) {
  Close();
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (std::filesystem::exists(file, error)) {
    std::filesystem::path previous = file;
    previous += ".1";
    // Must come before the open, whose "w" mode would empty the previous run's log. An older ".1"
    // is replaced.
    std::filesystem::rename(file, previous, error);
  }
  std::FILE* opened = std::fopen(file.c_str(), "w");
  if (!opened) {
    Log::Warning("Cannot keep a log at " + file.string() + "; diagnostics are not saved");
    return false;
  }
  LogState& state = State();
  state.file = opened;
  state.filePath = file;
  for (const auto& line : state.lines) WriteToFile(line);
  return true;
}

// May be called with nothing open; the pointer is cleared so later lines skip the file.
void LogFile::Close() {
  LogState& state = State();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  state.filePath.clear();
}

const std::filesystem::path& LogFile::Path() { return State().filePath; }

}  // namespace rp
