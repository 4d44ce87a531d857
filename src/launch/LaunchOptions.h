#pragma once
// What the command line asks for. Parsing checks every value; a wrong one is logged and
// replaced by its safe default, so a typo never stops the game from starting.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rp {

enum class MatchKind { None, Singles, Doubles };

struct LaunchOptions {
  bool headless = false;
  bool autopilot = false;
  bool phone = false;
  bool verbose = false;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  // Frames to run before quitting (0: until the player quits or the match ends).
  std::uint64_t frames = 0;
  std::string screenshotPath;  // write frame `frames` as PNG, then quit
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string configDir;
  std::string dataDir;
  MatchKind match = MatchKind::None;
  int difficulty = 0;   // 0..4, or 6 for the secret strength
  int points = 0;       // 0: the match's default (7)
  int games = 0;        // 0: the match's default (1)
  bool demo = false;           // the engine demonstration scene instead of the game
};

struct ParseResult {
  LaunchOptions options;
  // Set when the program should stop at once (help printed, or an unusable command line).
  std::optional<int> exitCode;
  std::string output;  // help text or the error message, for the caller to print
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace rp
