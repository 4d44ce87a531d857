#include "launch/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <regex>

#include "platform/core/Log.h"

namespace rp {
namespace {

constexpr std::array kDifficulties{0, 1, 2, 3, 4, 6};
constexpr std::array kPointsChoices{7, 11, 21};

// Window sizes outside this range are almost certainly typos (units: pixels).
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 7680;

void CheckValues(LaunchOptions& o, const std::string& window, const std::string& match) {
  if (!window.empty()) {
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (std::regex_match(window, m, kSize)) {
      const int w = std::stoi(m[1]), h = std::stoi(m[2]);
      if (w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide) {
        o.windowWidth = w;
        o.windowHeight = h;
      } else {
        Log::Error("--window " + window + " is out of range; using 1280x720");
      }
    } else {
      Log::Error("--window expects WIDTHxHEIGHT, got \"" + window + "\"; using 1280x720");
    }
  }
  if (!match.empty()) {
    if (match == "singles") {
      o.match = MatchKind::Singles;
    } else if (match == "doubles") {
      o.match = MatchKind::Doubles;
    } else {
      Log::Error("--match expects singles or doubles, got \"" + match + "\"; starting at the main menu");
    }
  }
  if (std::find(kDifficulties.begin(), kDifficulties.end(), o.difficulty) == kDifficulties.end()) {
    Log::Error("--difficulty " + std::to_string(o.difficulty) + " is not 0..4 or 6; using 0");
    o.difficulty = 0;
  }
  if (o.points != 0 && std::find(kPointsChoices.begin(), kPointsChoices.end(), o.points) == kPointsChoices.end()) {
    Log::Error("--points " + std::to_string(o.points) + " is not 7, 11 or 21; using 7");
    o.points = 7;
  }
  if (o.games != 0 && (o.games < 1 || o.games > 3)) {
    Log::Error("--games " + std::to_string(o.games) + " is not 1, 2 or 3; using 1");
    o.games = 1;
  }
  if (!o.screenshotPath.empty() && o.frames == 0) o.frames = 1;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  CLI::App app{"Rallypoint: a 3D badminton game", "rallypoint"};
  std::string window, match;
  app.add_flag("--headless", o.headless, "No window, no sound device, simulated clock");
  app.add_flag("--autopilot", o.autopilot, "An automatic player drives the human slots");
  app.add_flag("--phone", o.phone, "Phone layout: portrait window with on-screen sticks");
  app.add_flag("-v,--verbose", o.verbose, "Print debug lines");
  app.add_option("--seed", o.seed, "Seed of the random generator");
  app.add_option("--frames", o.frames, "Quit after this many frames");
  app.add_option("--screenshot", o.screenshotPath, "Write frame --frames as a PNG file, then quit");
  app.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--config-dir", o.configDir, "Folder for settings and preferences");
  app.add_option("--data-dir", o.dataDir, "Folder for the saved progression");
  app.add_option("--match", match, "Start a match at once: singles or doubles");
  app.add_option("--difficulty", o.difficulty, "Computer strength 0..4 (6: secret)");
  app.add_option("--points", o.points, "Points per game: 7, 11 or 21");
  app.add_option("--games", o.games, "Games to win the match: 1, 2 or 3");
  app.add_flag("--demo", o.demo, "Run the engine demonstration scene (also what --headless runs without --match)");

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    result.output = std::string(e.what()) + "\nRun with --help for the options.";
    result.exitCode = 2;
    return result;
  }
  o.seedGiven = app.count("--seed") > 0;
  CheckValues(o, window, match);
  return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  return ParseCommandLine(args);
}

}  // namespace rp
