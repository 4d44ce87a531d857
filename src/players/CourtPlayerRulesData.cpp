#include "players/CourtPlayerRulesData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "players/ParentLoops.h"

#include "platform/core/Log.h"

namespace rp {
namespace {

// Every key of each section, as the file spells them.
constexpr std::array<std::string_view, 15> kShotKeys = {
    "highOverheadFlatten", "power", "aimError", "smashDown", "smashForward", "netSmashDownFactor",
    "netSmashForwardFactor", "crossSmashHighFactor", "dropDeepOnly", "deepDropCross", "crossDropHighFactor",
    "dropDown", "dropForward", "jumpSmashVolume", "highDropVolume",
};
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

constexpr std::array<std::string_view, 3> kRallySignals = {"referee", "training", "none"};
constexpr std::array<std::string_view, 3> kShortenings = {"none", "swingSpeed", "botSwingSpeed"};
constexpr std::array<std::string_view, 2> kTargetRules = {"corners", "any"};

template <class Enum, size_t N>
void ReadEnum(DataReader& r, DataReader::Node node, const std::string& where, Enum& out,
              const std::array<std::string_view, N>& names) {
  int index = static_cast<int>(out);
  r.Choice(node, where, index, names);
  out = static_cast<Enum>(index);
}

// A (low, high) pair: the value below and above 3.5.
void ReadPair(DataReader& r, DataReader::Node node, const std::string& where, float& low, float& high, float hi) {
  std::array<float, 2> pair{low, high};
  r.Numbers(node, where, pair, 0.0f, hi);
  low = pair[0];
  high = pair[1];
}

void ReadShotRules(DataReader& r, DataReader::Node n, const std::string& at, ShotRules& s) {
  if (!n) return;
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
      if (!known) {
        shots.clear();
        break;
      }
    }
  }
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
  const auto found = [&wrong](std::string what) {
    if (wrong.empty()) wrong = std::move(what);
  };
  rules.ForEachEntry([&](std::string_view k, DataReader::Node node) {
    if (!wrong.empty() || (k == "extends" && mayExtend)) return;
    const auto section = std::find_if(kSections.begin(), kSections.end(), [&](const Section& s) { return s.name == k; });
    if (section == kSections.end()) return found(std::string(k));
    if (!node.IsTable()) return found(std::string(k) + " (not a table)");
    node.ForEachEntry([&](std::string_view field, DataReader::Node value) {
      if (!wrong.empty()) return;
      const std::string at = std::string(k) + "." + std::string(field);
      if (!Contains(section->keys, field)) return found(at);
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
  for (const Section& section : kSections) {
    for (std::string_view key : section.keys) {
      const std::string at = "rules." + std::string(section.name) + "." + std::string(key);
      const auto node = shared[section.name][key];
      if (!node) r.Report(at + " is missing");
      if (key != "highOverheadFlatten") continue;
      for (ShotKind kind : kAllShotKinds) {
        if (!node[ShotName(kind)]) r.Report(at + "." + std::string(ShotName(kind)) + " is missing");
      }
    }
  }
}

class RuleResolver {
 public:
  RuleResolver(DataReader& reader, std::span<const DataNode> layers, const RuleTables* fallback)
      : r_(reader), layers_(layers), fallback_(fallback) {}

  RuleTables Read() {
    ReadShared();
    for (std::string_view name : kCourtPlayerClasses) CheckClass(name);
    RefuseCycles();
    ReportStrangers();
    for (std::string_view name : kCourtPlayerClasses) Resolve(name);
    return std::move(out_);
  }

 private:
  struct ClassState {
    std::string parent;  // empty: over the shared table
    bool refused = false;
    bool resolved = false;
  };

  void ReadShared() {
    if (fallback_) out_.shared = fallback_->shared;
    bool refused = false;
    for (const DataNode layer : layers_) {
      const auto node = layer["rules"];
      if (!node) continue;
      const std::string wrong = node.IsTable() ? UnknownKey(node, false) : std::string("(not a table)");
      if (!wrong.empty()) {
        r_.Report("rules." + wrong + " is not a rule; the shared rules table is left out");
        refused = true;
      }
    }
    if (refused) return;
    if (!fallback_ && !layers_.empty()) RequireEverySharedValue(r_, layers_.front()["rules"]);
    for (const DataNode layer : layers_) ReadRules(r_, layer["rules"], "rules", out_.shared);
  }

  void Refuse(std::string_view name, const std::string& why) {
    ClassState& state = states_[std::string(name)];
    if (state.refused) return;
    state.refused = true;
    r_.Report(std::string(name) + ".rules: " + why + "; " + std::string(name) + " keeps its built-in rules");
  }

  void CheckClass(std::string_view name) {
    ClassState& state = states_[std::string(name)];
    for (const DataNode layer : layers_) {
      const auto node = layer[name]["rules"];
      if (!node) continue;
      if (!node.IsTable()) return Refuse(name, "is not a table");
      if (const std::string wrong = UnknownKey(node, true); !wrong.empty())
        return Refuse(name, wrong + " is not a rule");
      const auto extends = node["extends"];
      if (!extends) continue;
      const auto parent = extends.Text();
      if (!parent || !Contains(kCourtPlayerClasses, *parent)) {
        const std::string shown = parent ? "\"" + *parent + "\"" : std::string("a value that is no name");
        return Refuse(name, "extends " + shown + ", which is not a court-player class");
      }
      state.parent = *parent;
    }
  }

  // Parents that lead back to the class itself: every class on the loop is refused. Found for
  // every class before any is refused, so each class on a loop is named with its own loop.
  void RefuseCycles() {
    const auto parentOf = [this](const std::string& row) {
      const ClassState& state = states_[row];
      return state.refused ? std::string() : state.parent;
    };
    for (const auto& [name, loop] : FindParentLoops(kCourtPlayerClasses, parentOf))
      Refuse(name, "its parents lead back to itself (" + loop + ")");
  }


  // A rules table under a name that is no class plays no part; say so, it is likely a typo.
  void ReportStrangers() {
    for (const DataNode layer : layers_) {
      layer.ForEachEntry([&](std::string_view key, DataNode node) {
        if (key == "rules" || !node.IsTable() || !node["rules"]) return;
        if (!Contains(kCourtPlayerClasses, key))
          r_.Report(std::string(key) + ".rules: " + std::string(key) + " is not a court-player class");
      });
    }
  }

  const CourtPlayerRules& Resolve(std::string_view name) {
    ClassState& state = states_[std::string(name)];
    CourtPlayerRules& rules = out_.byClass[std::string(name)];
    if (state.resolved) return rules;
    state.resolved = true;
    if (state.refused) {
      rules = fallback_ ? fallback_->byClass.at(std::string(name)) : out_.shared;
      return rules;
    }
    rules = state.parent.empty() ? out_.shared : Resolve(state.parent);
    const std::string at = std::string(name) + ".rules";
    for (const DataNode layer : layers_) ReadRules(r_, layer[name]["rules"], at, rules);
    return rules;
  }

  DataReader& r_;
  std::span<const DataNode> layers_;
  const RuleTables* fallback_;
  std::map<std::string, ClassState, std::less<>> states_;
  RuleTables out_;
};

}  // namespace

RuleTables ReadRuleTables(DataReader& reader, std::span<const DataNode> layers,
                          const RuleTables* fallback) {
  return RuleResolver(reader, layers, fallback).Read();
}

}  // namespace rp
