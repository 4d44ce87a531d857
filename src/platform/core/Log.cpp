#include "platform/core/Log.h"

#include <cstdio>

namespace rp {
namespace {

// Kept bounded so a long soak run cannot grow memory without limit.
constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
  std::vector<LogLine> lines;
  bool verbose = false;
  bool quiet = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Keep(LogLevel level, std::string_view text) {
  auto& lines = State().lines;
  if (lines.size() >= kMaxKeptLines) lines.erase(lines.begin(), lines.begin() + kMaxKeptLines / 2);
  lines.push_back({level, std::string(text)});
}

}  // namespace

void Log::Debug(std::string_view text) {
  Keep(LogLevel::Debug, text);
  if (State().verbose) std::fprintf(stderr, "[debug] %.*s\n", int(text.size()), text.data());
}

void Log::Error(std::string_view text) {
  Keep(LogLevel::Error, text);
  if (!State().quiet) std::fprintf(stderr, "[error] %.*s\n", int(text.size()), text.data());
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }

bool Log::Contains(std::string_view fragment, LogLevel level) {
  for (const auto& line : State().lines)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Log::Contains(std::string_view fragment) {
  return Contains(fragment, LogLevel::Debug) || Contains(fragment, LogLevel::Error);
}

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace rp
