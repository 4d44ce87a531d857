/*
 * Converts the options of a headless run to a replay and back, and re-runs a replay file through
 * the runner for its kind. The functions that fill a replay and those that rebuild options are
 * mirror images: a setting stored by one side but not restored by the other would make the re-run
 * differ. RunHeadlessReplay reads the file, checks it for a mismatch and only then dispatches on
 * the kind.
 */
#include "launch/HeadlessReplay.h"

#include <ostream>

#include "launch/HeadlessOnlineReplay.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"

namespace rp {
namespace {

// A difficulty without a name, such as 5, yields "?", so text can be built for whatever number a
// replay holds.
const char* StrengthName(int difficulty) {
  switch (difficulty) {
    case 0: return "Easy";
    case 1: return "Medium";
    case 2: return "Hard";
    case 3: return "Very hard";
    case 4: return "Unbeatable";
    case 6: return "Secret";
  }
  return "?";
}

}  // namespace

Replay NewMatchReplay(const MatchOptions& o) {
  Replay r = NewReplay(o.doubles ? ReplayKind::Doubles : ReplayKind::Singles);
  r.seed = o.seed;
  r.difficulty = o.difficulty;
  r.doublesMode = static_cast<std::int32_t>(o.doublesMode);
  r.points = o.points;
  r.games = o.games;
  r.autopilotSkill = o.autopilotSkill;
  r.autopilot = o.autopilot;
  // This comes last because the text is built from the kind, difficulty, mode and autopilot fields
  // set above.
  r.players = ReplayPlayersText(r);
  return r;
}

Replay NewDrillReplay(const DrillOptions& o) {
  Replay r = NewReplay(o.drill == DrillKind::Footwork ? ReplayKind::Footwork : ReplayKind::Racquet);
  r.seed = o.seed;
  r.feeds = o.feeds;
  // One bit for each shot type: clears 1, smashes 2, drops 4. Clears and drops together are stored
  // as 5.
  r.feedShots = std::uint8_t((o.clears ? 1 : 0) | (o.smashes ? 2 : 0) | (o.drops ? 4 : 0));
  r.players = ReplayPlayersText(r);
  return r;
}

std::string ReplayPlayersText(const Replay& r) {
  const std::string person = r.autopilot ? "Autopilot" : "Nobody";
  const std::string computer = std::string("Computer (") + StrengthName(r.difficulty) + ")";
  switch (r.kind) {
    case ReplayKind::Singles: return person + " vs " + computer;
    case ReplayKind::Doubles:
      // The mode is a stored integer cast to the enum, so it may match no case; the plain
      // "doubles" below covers that.
      switch (DoublesMode(r.doublesMode)) {
        case DoublesMode::Partner: return person + " and computer vs " + computer;
        case DoublesMode::Friend: return "Two autopilots vs " + computer;
        case DoublesMode::Four: return "Four autopilots";
      }
      return "doubles";
    case ReplayKind::Footwork: return person + ", footwork drill";
    case ReplayKind::Racquet: return person + " vs the coach, racquet drill";
    case ReplayKind::Online: return r.players.empty() ? "Online match" : r.players;
  }
  return "";
}

MatchOptions MatchOptionsOf(const Replay& r) {
  MatchOptions o;
  o.doubles = r.kind == ReplayKind::Doubles;
  o.doublesMode = DoublesMode(r.doublesMode);
  o.difficulty = r.difficulty;
  o.points = r.points;
  o.games = r.games;
  o.seed = r.seed;
  o.autopilot = r.autopilot;
  o.autopilotSkill = r.autopilotSkill;
  // Only the address is kept, so the replay must outlive the returned options.
  o.playBack = &r;
  return o;
}

DrillOptions DrillOptionsOf(const Replay& r) {
  DrillOptions o;
  o.drill = r.kind == ReplayKind::Footwork ? DrillKind::Footwork : DrillKind::Racquet;
  o.feeds = r.feeds;
  // Undoes the packing in NewDrillReplay: with 5, the tests give 1, 0 and 4, and a nonzero result
  // becomes true.
  o.clears = r.feedShots & 1;
  o.smashes = r.feedShots & 2;
  o.drops = r.feedShots & 4;
  o.seed = r.seed;
  o.playBack = &r;
  return o;
}

int RunHeadlessReplay(const std::string& file, std::ostream& out, std::ostream& err, const std::string& statsJsonPath) {
  std::string why;
  const std::optional<Replay> replay = ReadReplayFile(file, &why);
  if (!replay) {
    err << "rallypoint: cannot play the replay " << file << ": " << why << "\n";
    return kExitReplayUnusable;
  }
  if (const std::optional<std::string> mismatch = ReplayMismatch(*replay)) {
    err << "rallypoint: cannot play the replay " << file << ": " << *mismatch << "\n";
    return kExitReplayUnusable;
  }
  switch (replay->kind) {
    case ReplayKind::Singles:
    case ReplayKind::Doubles: {
      MatchOptions o = MatchOptionsOf(*replay);
      o.out = &out;
      // The statistics path goes to matches only; drills and online replays run without it.
      o.statsJsonPath = statsJsonPath;
      return RunHeadlessMatch(o);
    }
    case ReplayKind::Footwork:
    case ReplayKind::Racquet: {
      DrillOptions o = DrillOptionsOf(*replay);
      o.out = &out;
      return RunHeadlessDrill(o);
    }
    case ReplayKind::Online: return RunHeadlessOnlineReplay(*replay, file, out, err);
  }
  // Reached when the stored kind equals none of the enum's cases.
  err << "rallypoint: cannot play the replay " << file << ": it holds an unknown kind of match\n";
  return kExitReplayUnusable;
}

}  // namespace rp
