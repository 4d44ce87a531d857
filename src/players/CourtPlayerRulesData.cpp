/*
 * Builds the rule tables of the court-player classes from the data layers. One description,
 * kRules, gives the row resolver the class names and the functions that find unknown keys, demand
 * a full shared table and read values. The readers write into a struct that already holds the
 * inherited rules and touch a field only when its key is present and valid, so inheritance comes
 * from the order of the reads. The key lists serve both the unknown-key test and the completeness
 * test.
 */
#include "players/CourtPlayerRulesData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "players/RowTables.h"

namespace rp {
namespace {

// Every key of each section, as the file spells them.
constexpr std::array<std::string_view, 15> kShotKeys = {
    "highOverheadFlatten", "power", "aimError", "smashDown", "smashForward", "netSmashDownFactor",
    "netSmashForwardFactor", "crossSmashHighFactor", "dropDeepOnly", "deepDropCross", "crossDropHighFactor",
    "dropDown", "dropForward", "jumpSmashVolume", "highDropVolume",
};
// A new rule goes both in its key list and in the matching reader. A key that is only listed
// passes UnknownKey and is then ignored; a key that is only read makes UnknownKey name it as
// unknown.
constexpr std::array<std::string_view, 9> kControlKeys = {
    "rallySignal", "energy", "swingWindow", "rallyStartDelay", "swingLockBase", "swingLockShortening",
    "lag", "hitLocks", "missedSwings",
};
constexpr std::array<std::string_view, 18> kComputerKeys = {
    "closeBox", "chaseNearNet", "chaseNear", "chaseFar", "homeOffset", "jumpReachDivisor",
    "jumpReachBase", "jumpMinLevel", "jumpDraw", "reactionDelay", "reactionRandom", "courtWidth",
    "courtDepth", "netShots", "netDriveDistance", "swingNeedsOwnHalf", "clearTargets", "driveTargets",
};

struct Section {
  std::string_view name;
  std::span<const std::string_view> keys;
};
const std::array<Section, 3> kSections = {{
    {"shot", kShotKeys},
    {"control", kControlKeys},
    {"computer", kComputerKeys},
}};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The position of each name is the enumerator's value: "training" is index 1 and becomes
// RallySignal::Training. Reordering one side alone would silently change what the file means; the
// same goes for the two lists below.
constexpr std::array<std::string_view, 3> kRallySignals = {"referee", "training", "none"};
constexpr std::array<std::string_view, 3> kShortenings = {"none", "swingSpeed", "botSwingSpeed"};
constexpr std::array<std::string_view, 2> kTargetRules = {"corners", "any"};

template <class Enum, size_t N>
void ReadEnum(DataReader& r, DataReader::Node node, const std::string& where, Enum& out,
              const std::array<std::string_view, N>& names) {
  // Starts from the current value, because Choice leaves the index alone when the key is absent or
  // the name unknown; the cast back then returns the inherited enumerator.
  int index = static_cast<int>(out);
  r.Choice(node, where, index, names);
  out = static_cast<Enum>(index);
}

// A (low, high) pair: the value below and above 3.5.
void ReadPair(DataReader& r, DataReader::Node node, const std::string& where, float& low, float& high, float hi) {
  // Both numbers are replaced or neither, since Numbers writes its array only when the whole list
  // is good. The computer rules use the same helper for x and z, with x in the low place.
  std::array<float, 2> pair{low, high};
  r.Numbers(node, where, pair, 0.0f, hi);
  low = pair[0];
  high = pair[1];
}

void ReadShotRules(DataReader& r, DataReader::Node n, const std::string& at, ShotRules& s) {
  if (!n) return;
  // Each shot is read on its own, so a class may change the flattening of drops alone and inherit
  // the rest; the power list below has to be given whole. The kind's enum value is the index into
  // the array.
  for (ShotKind kind : kAllShotKinds) {
    const std::string name(ShotName(kind));
    r.Number(n["highOverheadFlatten"][name], at + ".highOverheadFlatten." + name,
             s.highOverheadFlatten[static_cast<size_t>(kind)], 0.0f, 30.0f);
  }
  r.Numbers(n["power"], at + ".power", s.power, 0.1f, 2.0f);
  r.Flag(n["aimError"], at + ".aimError", s.aimError);
  ReadPair(r, n["smashDown"], at + ".smashDown", s.smashDownLow, s.smashDownHigh, 20.0f);
  ReadPair(r, n["smashForward"], at + ".smashForward", s.smashForwardLow, s.smashForwardHigh, 20.0f);
  r.Number(n["netSmashDownFactor"], at + ".netSmashDownFactor", s.netSmashDownFactor, 0.0f, 5.0f);
  r.Number(n["netSmashForwardFactor"], at + ".netSmashForwardFactor", s.netSmashForwardFactor, 0.0f, 2.0f);
  r.Number(n["crossSmashHighFactor"], at + ".crossSmashHighFactor", s.crossSmashHighFactor, 0.0f, 4.0f);
  r.Flag(n["dropDeepOnly"], at + ".dropDeepOnly", s.dropDeepOnly);
  r.Flag(n["deepDropCross"], at + ".deepDropCross", s.deepDropCross);
  r.Number(n["crossDropHighFactor"], at + ".crossDropHighFactor", s.crossDropHighFactor, 0.0f, 4.0f);
  r.Number(n["dropDown"], at + ".dropDown", s.dropDown, 0.0f, 20.0f);
  ReadPair(r, n["dropForward"], at + ".dropForward", s.dropForwardLow, s.dropForwardHigh, 20.0f);
  r.Number(n["jumpSmashVolume"], at + ".jumpSmashVolume", s.jumpSmashVolume, 0.0f, 2.0f);
  r.Number(n["highDropVolume"], at + ".highDropVolume", s.highDropVolume, 0.0f, 2.0f);
}

void ReadControlRules(DataReader& r, DataReader::Node n, const std::string& at, ControlRules& c) {
  if (!n) return;
  ReadEnum(r, n["rallySignal"], at + ".rallySignal", c.rallySignal, kRallySignals);
  r.Flag(n["energy"], at + ".energy", c.energy);
  r.Flag(n["swingWindow"], at + ".swingWindow", c.swingWindow);
  r.Number(n["rallyStartDelay"], at + ".rallyStartDelay", c.rallyStartDelay, 0.0f, 2.0f);
  r.Number(n["swingLockBase"], at + ".swingLockBase", c.swingLockBase, 0.05f, 2.0f);
  ReadEnum(r, n["swingLockShortening"], at + ".swingLockShortening", c.swingLockShortening, kShortenings);
  r.Numbers(n["lag"], at + ".lag", c.lag, 0.1f, 5.0f);
  r.Flag(n["hitLocks"], at + ".hitLocks", c.hitLocks);
  r.Flag(n["missedSwings"], at + ".missedSwings", c.missedSwings);
}

void ReadShotList(DataReader& r, DataReader::Node node, const std::string& where, std::vector<ShotKind>& out) {
  if (!node) return;
  // Collected apart from `out`, so that a bad entry further on leaves the inherited list whole.
  // Repeated names are kept: drop, drop, drive gives three entries.
  std::vector<ShotKind> shots;
  if (node.IsList()) {
    for (size_t i = 0; i < node.size(); ++i) {
      const auto name = node[i].Text();
      bool known = false;
      for (ShotKind kind : {ShotKind::Clear, ShotKind::Drive, ShotKind::Drop}) {
        if (name && *name == ShotName(kind)) {
          shots.push_back(kind);
          known = true;
        }
      }
      // One bad entry rejects the list: after drop and then an unknown name, the collected drop is
      // cleared too. A serve counts as unknown here.
      if (!known) {
        shots.clear();
        break;
      }
    }
  }
  // Empty covers three cases: not a list, a list without entries, and a list with a bad entry. So
  // an empty list never replaces the inherited one.
  if (shots.empty()) return r.Error(where, "is not a list of rally shots (clear, drive, drop)");
  out = shots;
}

void ReadComputerRules(DataReader& r, DataReader::Node n, const std::string& at, ComputerRules& c) {
  if (!n) return;
  ReadPair(r, n["closeBox"], at + ".closeBox", c.closeX, c.closeZ, 10.0f);
  r.Number(n["chaseNearNet"], at + ".chaseNearNet", c.chaseNearNet, 0.0f, 9.0f);
  ReadPair(r, n["chaseNear"], at + ".chaseNear", c.chaseNearX, c.chaseNearZ, 1.5f);
  ReadPair(r, n["chaseFar"], at + ".chaseFar", c.chaseFarX, c.chaseFarZ, 1.5f);
  r.Flag(n["homeOffset"], at + ".homeOffset", c.homeOffset);
  r.Integer(n["jumpReachDivisor"], at + ".jumpReachDivisor", c.jumpReachDivisor, 0, 100);
  r.Number(n["jumpReachBase"], at + ".jumpReachBase", c.jumpReachBase, 0.0f, 10.0f);
  r.Integer(n["jumpMinLevel"], at + ".jumpMinLevel", c.jumpMinLevel, 0, 100);
  // At least 1 keeps the range 0..jumpDraw-1 from being empty. With 1 the only draw is 0, which is
  // no jump.
  r.Integer(n["jumpDraw"], at + ".jumpDraw", c.jumpDraw, 1, 100);
  r.Number(n["reactionDelay"], at + ".reactionDelay", c.reactionDelay, 0.0f, 2.0f);
  r.Flag(n["reactionRandom"], at + ".reactionRandom", c.reactionRandom);
  r.Number(n["courtWidth"], at + ".courtWidth", c.courtWidth, 0.5f, 10.0f);
  r.Number(n["courtDepth"], at + ".courtDepth", c.courtDepth, 0.0f, 20.0f);
  ReadShotList(r, n["netShots"], at + ".netShots", c.netShots);
  r.Number(n["netDriveDistance"], at + ".netDriveDistance", c.netDriveDistance, 0.0f, 2.0f);
  r.Flag(n["swingNeedsOwnHalf"], at + ".swingNeedsOwnHalf", c.swingNeedsOwnHalf);
  ReadEnum(r, n["clearTargets"], at + ".clearTargets", c.clearTargets, kTargetRules);
  ReadEnum(r, n["driveTargets"], at + ".driveTargets", c.driveTargets, kTargetRules);
}

// A rules table's first key that is not a rule ("computer.jumpReach"), or what is wrong with
// its shape; empty when every key is known.
std::string UnknownKey(DataReader::Node rules, bool mayExtend) {
  std::string wrong;
  // Keeps the first finding only. The callbacks do not end the walk, so later calls return early
  // or have their finding dropped here.
  const auto found = [&wrong](std::string what) {
    if (wrong.empty()) wrong = std::move(what);
  };
  rules.ForEachEntry([&](std::string_view k, DataReader::Node node) {
    // `extends` stands beside the sections and is passed over for a class; in the shared table it
    // falls through and is reported as an unknown key.
    if (!wrong.empty() || (k == "extends" && mayExtend)) return;
    const auto section = std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) { return s.name == k; });
    if (section == kSections.end()) return found(std::string(k));
    if (!node.IsTable()) return found(std::string(k) + " (not a table)");
    node.ForEachEntry([&](std::string_view field, DataReader::Node value) {
      if (!wrong.empty()) return;
      const std::string at = std::string(k) + "." + std::string(field);
      if (!Contains(section->keys, field)) return found(at);
      // The one rule that is itself a table, keyed by shot name, so its keys are checked a level
      // deeper and reported with their full path, such as shot.highOverheadFlatten.lob. Its
      // numbers are not judged here; ReadShotRules does that.
      if (field != "highOverheadFlatten") return;
      if (!value.IsTable()) return found(at + " (not a table)");
      value.ForEachEntry([&](std::string_view shot, DataReader::Node) {
        const bool known = std::any_of(kAllShotKinds.begin(), kAllShotKinds.end(),
                                       [shot](ShotKind kind) { return ShotName(kind) == shot; });
        if (!known) found(at + "." + std::string(shot));
      });
    });
  });
  return wrong;
}

// Reads one rules table (shared or a class's) over `rules`.
void ReadRules(DataReader& r, DataReader::Node node, const std::string& at, CourtPlayerRules& rules) {
  ReadShotRules(r, node["shot"], at + ".shot", rules.shot);
  ReadControlRules(r, node["control"], at + ".control", rules.control);
  ReadComputerRules(r, node["computer"], at + ".computer", rules.computer);
}

// The shipped file gives every shared value: nothing in the code stands in for one.
void RequireEverySharedValue(DataReader& r, DataReader::Node shared) {
  // Tests presence alone and logs each gap without stopping, so one run shows them all. A value
  // that is present but wrong is left to the readers.
  for (const Section& section : kSections) {
    for (std::string_view key : section.keys) {
      const std::string at = "rules." + std::string(section.name) + "." + std::string(key);
      const auto node = shared[section.name][key];
      if (!node) r.Report(at + " is missing");
      // The table being there is not enough, as each shot inside is read separately. When the
      // whole table is absent, this logs one line for it and one more for each shot.
      if (key != "highOverheadFlatten") continue;
      for (ShotKind kind : kAllShotKinds) {
        if (!node[ShotName(kind)]) r.Report(at + "." + std::string(ShotName(kind)) + " is missing");
      }
    }
  }
}

// A class's rules table may extend another class's; it is read over that class's whole table.
std::string RuleUnknownKey(DataReader::Node table, bool isShared) { return UnknownKey(table, !isShared); }

// RuleUnknownKey turns the shared flag into the permission to extend, so only a class's table may
// name a parent. ReadRules takes shared and class tables alike, since both have the same three
// sections.
const TableKind<CourtPlayerRules> kRules{.table = "rules",
                                         .layout = Layout::PerClass,
                                         .keys = {},
                                         .rows = kCourtPlayerClasses,
                                         .read = &ReadRules,
                                         .hasShared = true,
                                         .valueNoun = "rule",
                                         .keptValues = "rules",
                                         .sharedLeftOut = "the shared rules table is left out",
                                         .notARow = "a court-player class",
                                         .unknownKey = &RuleUnknownKey,
                                         .requireShared = &RequireEverySharedValue};

}  // namespace

RuleTables ReadRuleTables(DataReader& reader, std::span<const DataNode> layers, const RuleTables* fallback) {
  // Holds a copy of the fallback in the resolver's table type, so the caller's tables stay as they
  // are. It is declared out here because the resolver gets a pointer to it, which must stay valid
  // until Read returns.
  std::optional<ReadTable<CourtPlayerRules>> old;
  if (fallback) old = ReadTable<CourtPlayerRules>{fallback->shared, fallback->byClass};
  ReadTable<CourtPlayerRules> read = RowResolver<CourtPlayerRules>(reader, layers, kRules, old ? &*old : nullptr).Read();
  return RuleTables{std::move(read.shared), std::move(read.rows)};
}

}  // namespace rp
