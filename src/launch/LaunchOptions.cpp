#include "launch/LaunchOptions.h"

#include "platform/net/NetAddress.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <regex>
#include <sstream>

#include "platform/core/Log.h"
#include "players/Autopilot.h"

namespace rp {
namespace {

constexpr std::array kDifficulties{0, 1, 2, 3, 4, 6};
constexpr std::array kPointsChoices{7, 11, 21};

// Window sizes outside this range are almost certainly typos (units: pixels).
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 7680;

constexpr int kMaxFeeds = 100000;
constexpr float kTypicalSkill = Autopilot::kTypicalSkill;

// "clears,drops": the shot types the coach feeds. A word that is not one of the three keeps
// all three on.
void ReadFeedShots(LaunchOptions& o, const std::string& shots) {
  if (shots.empty()) return;
  bool clears = false, smashes = false, drops = false;
  std::size_t from = 0;
  while (from <= shots.size()) {
    const std::size_t comma = std::min(shots.find(',', from), shots.size());
    const std::string word = shots.substr(from, comma - from);
    if (word == "clears") clears = true;
    else if (word == "smashes") smashes = true;
    else if (word == "drops") drops = true;
    else {
      Log::Warning("--shots expects clears, smashes and drops separated by commas, got \"" + shots +
                 "\"; feeding all three");
      return;
    }
    from = comma + 1;
  }
  o.feedClears = clears;
  o.feedSmashes = smashes;
  o.feedDrops = drops;
}

// The longest run the frame counters downstream hold (about a year at 60 frames a second).
constexpr std::uint64_t kMaxFrames = std::uint64_t(std::numeric_limits<std::int32_t>::max());

// A plain decimal whole number from 0 to `max`, or the one-line reason it is refused.
std::optional<std::string> ReadWholeNumber(const char* option, const std::string& text, std::uint64_t max,
                                           std::uint64_t& value) {
  std::uint64_t parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  const bool digitsOnly = !text.empty() && stop == end &&
                          std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digitsOnly && error == std::errc() && parsed <= max) {
    value = parsed;
    return std::nullopt;
  }
  return std::string(option) + " " + text + " is out of range: give a whole number from 0 to " + std::to_string(max);
}

// A skill from 0 to 1 in plain decimal; anything else keeps the typical person.
void ReadAutopilotSkill(LaunchOptions& o, const std::string& text) {
  if (text.empty()) return;
  float skill = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, skill);
  if (error == std::errc() && stop == end && skill >= 0.0f && skill <= 1.0f) {
    o.autopilotSkill = skill;
    return;
  }
  std::ostringstream typical;
  typical << kTypicalSkill;
  Log::Warning("--autopilot-skill expects a number from 0 to 1, got \"" + text + "\"; using " + typical.str());
  o.autopilotSkill = kTypicalSkill;
}

void CheckValues(LaunchOptions& o, const std::string& window, const std::string& match, const std::string& mode,
                 const std::string& training, const std::string& shots, const std::string& skill) {
  ReadFeedShots(o, shots);
  ReadAutopilotSkill(o, skill);
  if (!window.empty()) {
    static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (std::regex_match(window, m, kSize)) {
      const int w = std::stoi(m[1]), h = std::stoi(m[2]);
      if (w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide) {
        o.windowWidth = w;
        o.windowHeight = h;
        o.windowGiven = true;
      } else {
        Log::Warning("--window " + window + " is out of range; using 1280x720");
      }
    } else {
      Log::Warning("--window expects WIDTHxHEIGHT, got \"" + window + "\"; using 1280x720");
    }
  }
  if (!match.empty()) {
    if (match == "singles") {
      o.match = MatchKind::Singles;
    } else if (match == "doubles") {
      o.match = MatchKind::Doubles;
    } else {
      Log::Warning("--match expects singles or doubles, got \"" + match + "\"; starting at the main menu");
    }
  }
  if (!training.empty()) {
    if (training == "footwork") {
      o.training = TrainingKind::Footwork;
    } else if (training == "racquet") {
      o.training = TrainingKind::Racquet;
    } else {
      Log::Warning("--training expects footwork or racquet, got \"" + training + "\"; starting at the main menu");
    }
  }
  if (o.feeds < 1 || o.feeds > kMaxFeeds) {
    Log::Warning("--feeds " + std::to_string(o.feeds) + " is not 1.." + std::to_string(kMaxFeeds) + "; using 50");
    o.feeds = 50;
  }
  if (std::find(kDifficulties.begin(), kDifficulties.end(), o.difficulty) == kDifficulties.end()) {
    Log::Warning("--difficulty " + std::to_string(o.difficulty) + " is not 0..4 or 6; using 0");
    o.difficulty = 0;
  }
  // The secret strength is a singles opponent; doubles offers 0..4.
  if (o.match == MatchKind::Doubles && o.difficulty > 4) {
    Log::Error("--difficulty " + std::to_string(o.difficulty) + " is not a doubles strength (0..4); using 0");
    o.difficulty = 0;
  }
  if (!mode.empty()) {
    if (mode == "partner") {
      o.doublesMode = DoublesMode::Partner;
    } else if (mode == "friend") {
      o.doublesMode = DoublesMode::Friend;
    } else if (mode == "four") {
      o.doublesMode = DoublesMode::Four;
    } else {
      Log::Error("--doubles-mode expects partner, friend or four, got \"" + mode + "\"; using partner");
      o.doublesMode = DoublesMode::Partner;
    }
  }
  if (o.points != 0 && std::find(kPointsChoices.begin(), kPointsChoices.end(), o.points) == kPointsChoices.end()) {
    Log::Warning("--points " + std::to_string(o.points) + " is not 7, 11 or 21; using 7");
    o.points = 7;
  }
  if (o.games != 0 && (o.games < 1 || o.games > 3)) {
    Log::Warning("--games " + std::to_string(o.games) + " is not 1, 2 or 3; using 1");
    o.games = 1;
  }
  if (!o.screenshotPath.empty() && o.frames == 0) o.frames = 1;
  if (!o.server.empty() && !net::ParseServerAddress(o.server)) {
    Log::Warning("--server expects HOST or HOST:PORT, got \"" + o.server + "\"; JOIN offers the remembered address");
    o.server.clear();
  }
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  CLI::App app{"Rallypoint: a 3D badminton game", "rallypoint"};
  std::string window, match, mode, seedText, framesText, training, shots, skill, online;
  app.add_flag("--headless", o.headless, "No window, no sound device, simulated clock");
  app.add_flag("--autopilot", o.autopilot, "An automatic player drives the human slots");
  app.add_option("--autopilot-skill", skill,
                 "How well the automatic player plays a match, 0..1 (default 0.5, a typical person; 1 never errs)");
  app.add_flag("--phone", o.phone, "Phone layout: a landscape 19.5:9 window with on-screen sticks and buttons");
  app.add_flag("-v,--verbose", o.verbose, "Print debug lines");
  // Read as text: the number parser would wrap "-1" and clip values beyond 64 bits silently.
  app.add_option("--seed", seedText, "Seed of the random generator, 0..18446744073709551615");
  app.add_option("--frames", framesText, "Quit after this many frames, 0..2147483647");
  app.add_option("--screenshot", o.screenshotPath, "Write frame --frames as a PNG file, then quit");
  app.add_option("--window", window, "Window size, WIDTHxHEIGHT (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--config-dir", o.configDir, "Folder for settings and preferences");
  app.add_option("--data-dir", o.dataDir, "Folder for the saved progression");
  app.add_option("--match", match, "Start a match at once: singles or doubles");
  app.add_option("--doubles-mode", mode,
                 "Doubles: partner (you and a computer partner), friend (two people against the computer) "
                 "or four (four people)");
  app.add_option("--difficulty", o.difficulty, "Computer strength 0..4 (6: secret, singles only)");
  app.add_option("--points", o.points, "Points per game: 7, 11 or 21");
  app.add_option("--games", o.games, "Games to win the match: 1, 2 or 3");
  app.add_option("--training", training, "Start a training drill at once: footwork or racquet");
  app.add_option("--feeds", o.feeds, "Headless racquet drill: stop after this many feeds (default 50)");
  app.add_option("--shots", shots, "Racquet drill: the shot types the coach feeds, e.g. clears,drops");
  app.add_flag("--menu", o.menu, "With --headless: run the main menu and print what its background rally played");
  app.add_option("--server", o.server, "Rooms server for online play, HOST or HOST:PORT");
  app.add_option("--online", online, "With --headless --autopilot: an online match through --server, host or join");
  app.add_option("--pace", o.pace, "Headless online match: simulated seconds per wall second, 1..16 (default 4)");
  app.add_option("--room", o.room, "The room of a headless online match (default rallypoint)");
  app.add_option("--replay", o.replayPath,
                 "Play a replay file (with --headless: re-simulate it and print its rallies and result)");
  app.add_option("--stats-json", o.statsJsonPath,
                 "With --headless: write the statistics of the match or replay to this JSON file");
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
    result.output = std::string(e.what()) + " (run with --help for the options)";
    result.exitCode = 2;
    return result;
  }
  o.seedGiven = app.count("--seed") > 0;
  std::optional<std::string> refused;
  if (o.seedGiven) refused = ReadWholeNumber("--seed", seedText, std::numeric_limits<std::uint64_t>::max(), o.seed);
  if (!refused && app.count("--frames") > 0) refused = ReadWholeNumber("--frames", framesText, kMaxFrames, o.frames);
  if (refused) {
    result.output = *refused;
    result.exitCode = 2;
    return result;
  }
  CheckValues(o, window, match, mode, training, shots, skill);
  if (online == "host") {
    o.online = OnlineRole::Host;
  } else if (online == "join") {
    o.online = OnlineRole::Join;
  } else if (!online.empty()) {
    Log::Warning("--online expects host or join, got \"" + online + "\"; no online match");
  }
  if (!(o.pace >= 1.0 && o.pace <= 16.0)) {
    Log::Warning("--pace expects 1 to 16; using 4");
    o.pace = 4.0;
  }
  if (o.online != OnlineRole::None && o.server.empty()) {
    result.output = "--online needs --server HOST:PORT";
    result.exitCode = 2;
  }
  return result;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args(argv, argv + argc);
  return ParseCommandLine(args);
}

}  // namespace rp
