#pragma once
// What the command line asks for. Parsing checks every value: anything the game cannot honour
// as written (a difficulty or match length not on offer, a window size out of range, a number
// it cannot hold, two options that start different things) is refused with a one-line message
// naming the option and exit status 2, since no default would be what was meant.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ExitStatus.h"
#include "players/Autopilot.h"
#include "setup/ModeActions.h"

namespace rp {

enum class MatchKind { None, Singles, Doubles };
enum class TrainingKind { None, Footwork, Racquet };
enum class OnlineRole { None, Host, Join };

inline constexpr const char* kDefaultOnlineRoom = "rallypoint";

struct LaunchOptions {
  bool headless = false;
  bool autopilot = false;
  // How well the autopilot plays, 0..1 (see Autopilot.h); the default is the typical person.
  float autopilotSkill = Autopilot::kTypicalSkill;  // 0..1
  bool phone = false;
  bool verbose = false;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  // Frames to run before quitting (0: until the player quits or the match ends); at most
  // 2147483647.
  std::uint64_t frames = 0;
  std::string screenshotPath;  // write frame `frames` as PNG, then quit
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;  // --window was used (the phone layout then keeps that size)
  bool fullscreen = false;
  std::string configDir;
  std::string dataDir;
  MatchKind match = MatchKind::None;
  int difficulty = 0;   // 0..4, or 6 for the secret strength (singles only)
  DoublesMode doublesMode = DoublesMode::Partner;
  int points = 0;       // 0: the match's default (7)
  int games = 0;        // 0: the match's default (1)
  bool demo = false;           // the engine demonstration scene instead of the game
  TrainingKind training = TrainingKind::None;  // start a training drill at once
  int feeds = 50;              // headless racquet drill: feeds before it stops (1..100000)
  // Which shot types the coach feeds (--shots clears,smashes,drops); all by default.
  bool feedClears = true, feedSmashes = true, feedDrops = true;
  bool menu = false;           // headless: run the main menu and print its rally's figures
  std::string server;          // HOST or HOST:PORT of a rooms server, offered by JOIN ("": none)
  // Headless online match through --server: host makes the room and starts it when a second
  // player is in; join joins it.
  OnlineRole online = OnlineRole::None;
  std::string room;  // the room of a headless online match ("": kDefaultOnlineRoom)
  double pace = 4.0;  // headless online: simulated seconds per wall second, 1..16
  std::string replayPath;     // --replay: a replay file to play ("": none)
  std::string statsJsonPath;  // --stats-json: where a headless match writes its statistics ("": nowhere)
};

struct ParseResult {
  LaunchOptions options;
  // Set when the program should stop at once (help printed, or an unusable command line).
  std::optional<int> exitCode;
  std::string output;  // help text or the error message, for the caller to print
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// `text` with its line breaks turned into spaces, for a one-line message.
std::string OneLine(const std::string& text);

}  // namespace rp
