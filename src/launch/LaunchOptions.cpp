/*
 * Turns the command line into LaunchOptions, or into one line of output and an exit code. CLI11
 * splits the arguments: flags, paths and names go straight into the options, while numbers and
 * fixed words land in RawOptions as text. CheckValues then parses that text with the Read
 * functions, each of which returns nothing on success or a Refusal saying what is wrong. The first
 * refusal ends the checks, and rules about combinations are tested only once the single values are
 * fine.
 */
#include "launch/LaunchOptions.h"

#include "platform/net/NameRules.h"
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

// The accepted values, with 5 deliberately absent from the difficulties. The refusal texts passed
// to ReadChoice in CheckValues spell these lists out in words, so change both together.
constexpr std::array kDifficulties{0, 1, 2, 3, 4, 6};
constexpr std::array kPointsChoices{7, 11, 21};
constexpr std::array kGamesChoices{1, 2, 3};

// Window sizes outside this range are almost certainly typos (units: pixels).
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 7680;

// Small enough for an int, which the cast in CheckValues relies on.
constexpr int kMaxFeeds = 100000;

// A reason the command line is refused: one line naming the option and the value.
using Refusal = std::optional<std::string>;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "clears,drops": the shot types the coach feeds.
Refusal ReadFeedShots(LaunchOptions& o, const std::string& shots, bool given) {
  // Without the option the defaults stay as they are; the code below would otherwise refuse the
  // empty text.
  if (!given) return std::nullopt;
  bool clears = false, smashes = false, drops = false;
  std::size_t from = 0;
  // The `<=` lets an empty last word be seen: for "clears," the second round starts at 7, the
  // text's size, reads "" and refuses it. For "clears,drops" the rounds start at 0 and 7, and the
  // next start, 13, is past the size of 12.
  while (from <= shots.size()) {
    // When no comma is left, find returns npos, and the minimum turns that into the end of the
    // text.
    const std::size_t comma = std::min(shots.find(',', from), shots.size());
    const std::string word = shots.substr(from, comma - from);
    if (word == "clears") clears = true;
    else if (word == "smashes") smashes = true;
    else if (word == "drops") drops = true;
    else return "--shots " + Quoted(shots) + ": give clears, smashes or drops separated by commas";
    from = comma + 1;
  }
  // Written only after the whole list has been read, so a bad word leaves the options untouched.
  // Types that were not named are switched off.
  o.feedClears = clears;
  o.feedSmashes = smashes;
  o.feedDrops = drops;
  return std::nullopt;
}

// The longest run the frame counters downstream hold (about a year at 60 frames a second).
constexpr std::uint64_t kMaxFrames = std::uint64_t(std::numeric_limits<std::int32_t>::max());

// A plain decimal whole number from `min` to `max`, or the one-line reason it is refused.
Refusal ReadWholeNumber(const char* option, const std::string& text, std::uint64_t min, std::uint64_t max,
                        std::uint64_t& value) {
  std::uint64_t parsed = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character it cannot use, so "12x" is caught by comparing `stop`
  // with the end. A number too big for 64 bits is reported through `error`, not wrapped or
  // clipped.
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  const bool digitsOnly = !text.empty() && stop == end &&
                          std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digitsOnly && error == std::errc() && parsed >= min && parsed <= max) {
    // `value` is written only on success, so a refused number leaves the default in place.
    value = parsed;
    return std::nullopt;
  }
  return std::string(option) + " " + text + " is out of range: give a whole number from " + std::to_string(min) +
         " to " + std::to_string(max);
}

// A whole number that must be one of `choices`; `choicesText` says them in words.
template <std::size_t N>
Refusal ReadChoice(const char* option, const std::string& text, const std::array<int, N>& choices,
                   const char* choicesText, int& value) {
  // The limit of 1000 keeps the casts to int exact. The inner refusal is dropped on purpose: text
  // that is no number and a number that is not offered both get the message naming the choices.
  // Leading zeros are accepted, so "07" reads as 7.
  std::uint64_t parsed = 0;
  if (!ReadWholeNumber(option, text, 0, 1000, parsed) &&
      std::find(choices.begin(), choices.end(), int(parsed)) != choices.end()) {
    value = int(parsed);
    return std::nullopt;
  }
  return std::string(option) + " " + text + " is not on offer: give " + choicesText;
}

// A plain decimal number from `min` to `max` (no "nan", no "1e1x").
Refusal ReadDecimal(const char* option, const std::string& text, double min, double max, double& value) {
  double parsed = 0.0;
  const char* end = text.data() + text.size();
  // The fixed format takes no exponent: "1e1" stops at the "e" and fails the comparison with the
  // end. "nan" can be parsed, but it fails both range comparisons.
  const auto [stop, error] = std::from_chars(text.data(), end, parsed, std::chars_format::fixed);
  if (!text.empty() && error == std::errc() && stop == end && parsed >= min && parsed <= max) {
    value = parsed;
    return std::nullopt;
  }
  // A stream prints the limits briefly, as "0 to 1", where std::to_string would give "0.000000 to
  // 1.000000".
  std::ostringstream range;
  range << min << " to " << max;
  return std::string(option) + " " + text + " is out of range: give a number from " + range.str();
}

// One of a few words; `value` is set from the matching entry.
template <typename T, std::size_t N>
Refusal ReadWord(const char* option, const std::string& text, const std::array<std::pair<const char*, T>, N>& words,
                 T& value) {
  // Grows with each word that does not match, so it lists every word by the time the loop ends
  // without a match, for example "footwork, racquet".
  std::string offered;
  for (const auto& [word, meaning] : words) {
    if (text == word) {
      value = meaning;
      return std::nullopt;
    }
    offered += offered.empty() ? word : std::string(", ") + word;
  }
  return std::string(option) + " " + Quoted(text) + " is not on offer: give one of " + offered;
}

// What the command line said, as text, before it is checked.
struct RawOptions {
  // Kept as text so that a refusal can quote what was typed. Whether an option was given at all is
  // asked of CLI11, since an empty string here does not tell.
  std::string window, match, mode, seed, frames, training, shots, skill, online, difficulty, points, games, feeds,
      pace;
};

Refusal ReadWindow(LaunchOptions& o, const std::string& window) {
  // Built once and matched against the whole text. At most five digits a side keeps std::stoi
  // within int: the largest value it can meet is 99999.
  static const std::regex kSize(R"((\d{1,5})x(\d{1,5}))");
  std::smatch m;
  if (std::regex_match(window, m, kSize)) {
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    if (w >= kMinWindowSide && w <= kMaxWindowSide && h >= kMinWindowSide && h <= kMaxWindowSide) {
      o.windowWidth = w;
      o.windowHeight = h;
      o.windowGiven = true;
      return std::nullopt;
    }
  }
  return "--window " + Quoted(window) + ": give WIDTHxHEIGHT, each side from " + std::to_string(kMinWindowSide) +
         " to " + std::to_string(kMaxWindowSide) + " pixels";
}

// Every value, in the order of --help; the first one the game cannot honour refuses the run.
Refusal CheckValues(LaunchOptions& o, const CLI::App& app, const RawOptions& raw) {
  // Counts occurrences instead of comparing values, so an option given with its default value
  // still counts as given.
  const auto given = [&](const char* name) { return app.count(name) > 0; };
  constexpr std::array<std::pair<const char*, MatchKind>, 2> kMatches{{{"singles", MatchKind::Singles},
                                                                         {"doubles", MatchKind::Doubles}}};
  constexpr std::array<std::pair<const char*, DoublesMode>, 3> kModes{
      {{"partner", DoublesMode::Partner}, {"friend", DoublesMode::Friend}, {"four", DoublesMode::Four}}};
  constexpr std::array<std::pair<const char*, TrainingKind>, 2> kDrills{
      {{"footwork", TrainingKind::Footwork}, {"racquet", TrainingKind::Racquet}}};
  constexpr std::array<std::pair<const char*, OnlineRole>, 2> kRoles{
      {{"host", OnlineRole::Host}, {"join", OnlineRole::Join}}};
  std::uint64_t whole = 0;
  Refusal refused;
  // Runs a reader only if its option was given and nothing has been refused yet, so the first
  // refusal is the one reported. Values read before it are already in `o`, so the options of a
  // refused command line are only partly filled.
  const auto check = [&](bool asked, auto&& read) {
    if (!refused && asked) refused = read();
  };
  check(given("--autopilot-skill"), [&]() -> Refusal {
    // Read as a double and narrowed to the option's float only if it was accepted.
    double skill = 0.0;
    Refusal r = ReadDecimal("--autopilot-skill", raw.skill, 0.0, 1.0, skill);
    if (!r) o.autopilotSkill = float(skill);
    return r;
  });
  check(given("--seed"), [&] { return ReadWholeNumber("--seed", raw.seed, 0, std::numeric_limits<std::uint64_t>::max(), o.seed); });
  check(given("--frames"), [&] { return ReadWholeNumber("--frames", raw.frames, 0, kMaxFrames, o.frames); });
  check(given("--window"), [&] { return ReadWindow(o, raw.window); });
  check(given("--match"), [&] { return ReadWord("--match", raw.match, kMatches, o.match); });
  check(given("--doubles-mode"), [&] { return ReadWord("--doubles-mode", raw.mode, kModes, o.doublesMode); });
  check(given("--difficulty"), [&] {
    return ReadChoice("--difficulty", raw.difficulty, kDifficulties, "0, 1, 2, 3, 4 or 6", o.difficulty);
  });
  check(given("--points"), [&] { return ReadChoice("--points", raw.points, kPointsChoices, "7, 11 or 21", o.points); });
  check(given("--games"), [&] { return ReadChoice("--games", raw.games, kGamesChoices, "1, 2 or 3", o.games); });
  check(given("--training"), [&] { return ReadWord("--training", raw.training, kDrills, o.training); });
  check(given("--feeds"), [&]() -> Refusal {
    Refusal r = ReadWholeNumber("--feeds", raw.feeds, 1, kMaxFeeds, whole);
    if (!r) o.feeds = int(whole);
    return r;
  });
  check(given("--shots"), [&] { return ReadFeedShots(o, raw.shots, true); });
  check(given("--server"), [&]() -> Refusal {
    // Only tests that the address can be parsed; the option keeps the text as it was typed.
    if (net::ParseServerAddress(o.server)) return std::nullopt;
    return "--server " + Quoted(o.server) + ": give HOST or HOST:PORT with a port from 1 to 65535";
  });
  check(given("--online"), [&] { return ReadWord("--online", raw.online, kRoles, o.online); });
  check(given("--pace"), [&] { return ReadDecimal("--pace", raw.pace, 1.0, 16.0, o.pace); });
  // The room's name goes to the server as it is: one it would refuse is refused here.
  check(given("--room"), [&]() -> Refusal {
    // An empty name gets its own message before the general rules for room names are asked.
    if (o.room.empty()) return "--room \"\": give the room a name";
    if (auto why = net::CheckRoomName(o.room)) return "--room " + Quoted(o.room) + ": " + *why;
    return std::nullopt;
  });
  // The checks below compare options with each other, so they need every single value to have been
  // read.
  if (refused) return refused;

  // Values that are fine alone but not together, or not for the chosen run.
  if (o.match == MatchKind::Doubles && o.difficulty > 4)
    return "--difficulty " + std::to_string(o.difficulty) + " is not a doubles strength: give 0, 1, 2, 3 or 4";
  // Asks whether the option was given, not what its value is, because the mode field has a value
  // even without it.
  if (given("--doubles-mode") && o.match != MatchKind::Doubles) return std::string("--doubles-mode needs --match doubles");
  // Each entry pairs an option that picks what to start with whether it is in use. At most one may
  // be. A new way to start needs an entry here, and the array's size raised with it.
  const std::array<std::pair<const char*, bool>, 6> starts{{{"--match", o.match != MatchKind::None},
                                                            {"--training", o.training != TrainingKind::None},
                                                            {"--menu", o.menu},
                                                            {"--online", o.online != OnlineRole::None},
                                                            {"--replay", !o.replayPath.empty()},
                                                            {"--demo", o.demo}}};
  const char* first = nullptr;
  for (const auto& [name, on] : starts) {
    if (!on) continue;
    // The pair is named in table order, not in the order typed: --demo with --menu is reported as
    // "--menu and --demo start different things".
    if (first) return std::string(first) + " and " + name + " start different things: give one of them";
    first = name;
  }
  // Checked in this direction only: a server without --online is accepted.
  if (o.online != OnlineRole::None && o.server.empty()) return std::string("--online needs --server HOST:PORT");
  // The picture is taken at frame --frames, so a screenshot without a frame count, or with 0, gets
  // frame 1.
  if (!o.screenshotPath.empty() && o.frames == 0) o.frames = 1;
  return std::nullopt;
}

}  // namespace

// The exit code is set only where the program should stop: 0 after help or the version,
// kExitBadCommandLine after a refusal. On success it is left as ParseResult starts it, and `o`
// refers into the result, so checked values need no copying.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  CLI::App app{"Rallypoint: a 3D badminton game", "rallypoint"};
  // Numbers are read as text and checked here: CLI11's own parser would wrap "-1", clip values
  // beyond 64 bits and report a wrong value with an exit status of its own.
  RawOptions raw;
  app.set_version_flag("--version", std::string("rallypoint ") + RP_VERSION);
  app.add_flag("--headless", o.headless, "No window, no sound device, simulated clock");
  app.add_flag("--autopilot", o.autopilot, "An automatic player drives the human slots");
  app.add_option("--autopilot-skill", raw.skill,
                 "How well the automatic player plays a match, 0..1 (default 0.5, a typical person; 1 never errs)");
  app.add_flag("--phone", o.phone, "Phone layout: a landscape 19.5:9 window with on-screen sticks and buttons");
  app.add_flag("-v,--verbose", o.verbose, "Print debug lines");
  app.add_option("--seed", raw.seed, "Seed of the random generator, 0..18446744073709551615");
  app.add_option("--frames", raw.frames, "Quit after this many frames, 0..2147483647");
  app.add_option("--screenshot", o.screenshotPath, "Write frame --frames as a PNG file, then quit");
  app.add_option("--window", raw.window, "Window size, WIDTHxHEIGHT (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--config-dir", o.configDir, "Folder for settings and preferences");
  app.add_option("--data-dir", o.dataDir, "Folder for the saved progression");
  app.add_option("--match", raw.match, "Start a match at once: singles or doubles");
  app.add_option("--doubles-mode", raw.mode,
                 "Doubles: partner (you and a computer partner), friend (two people against the computer) "
                 "or four (four people)");
  app.add_option("--difficulty", raw.difficulty, "Computer strength 0..4 (6: secret, singles only)");
  app.add_option("--points", raw.points, "Points per game: 7, 11 or 21");
  app.add_option("--games", raw.games, "Games to win the match: 1, 2 or 3");
  app.add_option("--training", raw.training, "Start a training drill at once: footwork or racquet");
  app.add_option("--feeds", raw.feeds, "Headless racquet drill: stop after this many feeds, 1..100000 (default 50)");
  app.add_option("--shots", raw.shots, "Racquet drill: the shot types the coach feeds, e.g. clears,drops");
  app.add_flag("--menu", o.menu, "With --headless: run the main menu and print what its background rally played");
  app.add_option("--server", o.server, "Rooms server for online play, HOST or HOST:PORT");
  app.add_option("--online", raw.online, "With --headless --autopilot: an online match through --server, host or join");
  app.add_option("--pace", raw.pace, "Headless online match: simulated seconds per wall second, 1..16 (default 4)");
  app.add_option("--room", o.room, "The room of a headless online match (default rallypoint)");
  app.add_option("--replay", o.replayPath,
                 "Play a replay file (with --headless: re-simulate it and print its rallies and result)");
  app.add_option("--stats-json", o.statsJsonPath,
                 "With --headless: write the statistics of the match or replay to this JSON file");
  app.add_flag("--demo", o.demo, "Run the engine demonstration scene (also what --headless runs without --match)");

  // CLI11's parse of a vector expects the arguments last first. For "rallypoint --seed 7" the
  // reversed list is "7", "--seed", "rallypoint", so removing the back element drops the program
  // name. An empty list is left alone.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program name
  // CLI11 reports help and version requests as exceptions derived from its ParseError, so their
  // handlers must stand before the general one, or both would end as a bad command line.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = app.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::CallForVersion& e) {
    result.output = e.what();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    // CLI11's message may span several lines, while a refusal is kept to one.
    result.output = OneLine(e.what()) + " (run with --help for the options)";
    result.exitCode = kExitBadCommandLine;
    return result;
  }
  // Lets later code tell a chosen seed from the default, even when the two are equal.
  o.seedGiven = app.count("--seed") > 0;
  if (Refusal refused = CheckValues(o, app, raw)) {
    result.output = *refused;
    result.exitCode = kExitBadCommandLine;
  }
  return result;
}

// Joins lines with single spaces: a run of line breaks adds only one, so "a\r\nb" becomes "a b".
// Breaks at the start add nothing, and trailing spaces are removed at the end. Spaces within a
// line are kept as they are.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  // Copies all argc entries, the program name included, because the other overload expects it
  // first and drops it.
  std::vector<std::string> args(argv, argv + argc);
  return ParseCommandLine(args);
}

}  // namespace rp
