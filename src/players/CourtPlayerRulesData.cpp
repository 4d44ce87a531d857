/*
 * Lays one class's rule table from the parsed TOML over a CourtPlayerRules that the caller has
 * already filled. ReadCourtPlayerRules finds the class's section and hands its shot, control and
 * computer parts to one reader each; these pass the values on to the DataReader under a dotted
 * path such as Coach.rules.shot.power, numbers with their permitted range. The structs are changed
 * in place, so the built-in values must be in them before the call. An absent part is passed over
 * without a message.
 */
#include "players/CourtPlayerRulesData.h"

#include <string>

namespace rp {
namespace {

// ReadEnum casts a name's index straight to the enumerator, so the order must follow RallySignal:
// "training" at index 1 becomes Training. The next two lists follow their enums in the same way.
constexpr std::array<std::string_view, 3> kRallySignals = {"referee", "training", "none"};
constexpr std::array<std::string_view, 3> kShortenings = {"none", "swingSpeed", "botSwingSpeed"};
constexpr std::array<std::string_view, 2> kTargetRules = {"corners", "any"};

template <class Enum, size_t N>
void ReadEnum(DataReader& r, DataReader::Node node, const std::string& where, Enum& out,
              const std::array<std::string_view, N>& names) {
  // The current value is the starting index, so an index that Choice leaves alone is cast back to
  // the same enumerator.
  int index = static_cast<int>(out);
  r.Choice(node, where, index, names);
  out = static_cast<Enum>(index);
}

// A (low, high) pair: the value below and above 3.5.
void ReadPair(DataReader& r, DataReader::Node node, const std::string& where, float& low, float& high, float hi) {
  // Both numbers share the range 0 to hi. Starting from the current values keeps them wherever
  // Numbers changes nothing.
  std::array<float, 2> pair{low, high};
  r.Numbers(node, where, pair, 0.0f, hi);
  low = pair[0];
  high = pair[1];
}

void ReadShotRules(DataReader& r, DataReader::Node n, const std::string& at, ShotRules& s) {
  if (!n) return;
  for (ShotKind kind : kAllShotKinds) {
    const std::string name(ShotName(kind));
    // The enumerator's value is the array index, so ShotKind must keep the order of the table's
    // five entries. Each shot has its own key, and the file may give only some of them.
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

// Replaces the list as a whole or not at all: names collect in a local list, and one unknown or
// non-string item empties it. With ["drop", "smash"], drop is taken, smash clears it, the error is
// logged and `out` stays as it was. An empty array is an error too; repeated names are kept.
void ReadShotList(DataReader& r, DataReader::Node node, const std::string& where, std::vector<ShotKind>& out) {
  if (!node) return;
  const toml::array* arr = node.as_array();
  std::vector<ShotKind> shots;
  if (arr) {
    for (const toml::node& item : *arr) {
      const auto name = item.value_exact<std::string>();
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
  // Here the pair is x and z, not low and high: [1.5, 1.0] sets closeX to 1.5 and closeZ to 1.0.
  // The chase pairs below work alike.
  ReadPair(r, n["closeBox"], at + ".closeBox", c.closeX, c.closeZ, 10.0f);
  r.Number(n["chaseNearNet"], at + ".chaseNearNet", c.chaseNearNet, 0.0f, 9.0f);
  ReadPair(r, n["chaseNear"], at + ".chaseNear", c.chaseNearX, c.chaseNearZ, 1.5f);
  ReadPair(r, n["chaseFar"], at + ".chaseFar", c.chaseFarX, c.chaseFarZ, 1.5f);
  r.Flag(n["homeOffset"], at + ".homeOffset", c.homeOffset);
  r.Integer(n["jumpReachDivisor"], at + ".jumpReachDivisor", c.jumpReachDivisor, 0, 100);
  r.Number(n["jumpReachBase"], at + ".jumpReachBase", c.jumpReachBase, 0.0f, 10.0f);
  r.Integer(n["jumpMinLevel"], at + ".jumpMinLevel", c.jumpMinLevel, 0, 100);
  // At least 1, so that the draw from 0 to jumpDraw-1 has a value; at 1 it can only give 0, which
  // means no jump.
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

}  // namespace

void ReadCourtPlayerRules(DataReader& reader, const toml::table& root, std::string_view className,
                          CourtPlayerRules& rules) {
  // Indexing an absent class gives an empty node, so the one test below covers both a missing
  // class and a missing rules table.
  const auto node = root[className]["rules"];
  const std::string at = std::string(className) + ".rules";
  if (!node) return reader.Error(at, "is missing");
  ReadShotRules(reader, node["shot"], at + ".shot", rules.shot);
  ReadControlRules(reader, node["control"], at + ".control", rules.control);
  ReadComputerRules(reader, node["computer"], at + ".computer", rules.computer);
}

}  // namespace rp
