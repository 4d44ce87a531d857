#include "players/PlayersData.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "players/BuiltInPlayersText.h"
#include "players/CourtPlayerRulesData.h"
#include "players/DataReader.h"
#include "players/StatTablesData.h"

namespace rp {
namespace {

// The court's lines (units): back line, singles side line, net.
constexpr float kBackLine = 8.95f;
// Half the width: z runs from -3.46 to 3.46 inside the singles lines.
constexpr float kSinglesSide = 3.46f;

void ReadZone(DataReader& r, DataNode node, const std::string& where, ZoneBox& zone) {
  if (!node) return;
  glm::vec3 size = zone.size;
  r.Vector(node["offset"], where + ".offset", zone.offset, 10.0f);
  r.Vector(node["size"], where + ".size", size, 10.0f);
  if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) zone.size = size;
  else r.Error(where + ".size", "must be positive");
}

void ReadShot(DataReader& r, DataNode node, const std::string& where, ShotKind kind,
              Shot& shot) {
  if (!node) return;
  // The clear is flattened by 20 degrees and the drop by up to 10 when struck high, so their
  // angles must stay above that for the flight to rise at all.
  const float lowest = kind == ShotKind::Clear ? 21.0f : (kind == ShotKind::Drop ? 11.0f : 1.0f);
  r.Number(node["yForce"], where + ".yForce", shot.yForce, lowest, 89.0f);
  r.Number(node["xForce"], where + ".xForce", shot.xForce, 1.0f, 89.0f);
}

// `required`: the compiled-in file, which must give every class its slot.
void ReadSlot(DataReader& r, DataNode root, std::string_view className, float farSide, bool required,
              PlayerSlotData& slot) {
  const auto node = root[className];
  const std::string name(className);
  if (!node) {
    if (required) r.Report(name + " is missing");
    return;
  }
  r.Vector(node["basePosition"], name + ".basePosition", slot.basePosition, 20.0f);
  r.Number(node["swingSpeed"], name + ".swingSpeed", slot.swingSpeed, 0.0f, 0.45f);
  for (ShotKind kind : kAllShotKinds) {
    const std::string shotName(ShotName(kind));
    ReadShot(r, node["shots"][shotName], name + ".shots." + shotName, kind, slot.shots.Get(kind));
  }
  for (size_t i = 0; i < kTargetNames.size(); ++i) {
    const std::string where = name + ".targets." + std::string(kTargetNames[i]);
    const auto marker = node["targets"][kTargetNames[i]];
    if (!marker) continue;
    glm::vec3 t = slot.targets[i];
    r.Vector(marker, where, t, 20.0f);
    // An aim marker must lie on the far half inside the singles court.
    const bool onFarHalf = farSide * t.x > 0.0f && std::fabs(t.x) <= kBackLine && std::fabs(t.z) <= kSinglesSide;
    if (onFarHalf) slot.targets[i] = t;
    else r.Error(where, "is not on the far half inside the singles lines");
  }
}

// Every value outside the rule tables: the bodies, zones, sounds and each class's slot.
// `required`: the compiled-in file, which must give every class its slot.
void ReadPlayers(DataReader& r, DataNode root, bool required, PlayersData& d) {
  const auto body = root["body"];
  r.Number(body["height"], "body.height", d.body.height, 0.5f, 2.4f);
  r.Number(body["radius"], "body.radius", d.body.radius, 0.1f, 0.45f);
  r.Number(body["jumpSpeed"], "body.jumpSpeed", d.body.jumpSpeed, 0.0f, 20.0f);
  r.Number(body["gravity"], "body.gravity", d.body.gravity, 0.1f, 100.0f);
  ReadZone(r, root["zones"]["overhead"], "zones.overhead", d.body.overhead);
  ReadZone(r, root["zones"]["drive"], "zones.drive", d.body.drive);
  ReadZone(r, root["zones"]["lift"], "zones.lift", d.body.lift);
  for (auto [key, clip] : {std::pair{"liftSound", &d.sounds.liftSound}, std::pair{"smashSound", &d.sounds.smashSound}}) {
    const auto node = root["sounds"][key];
    if (!node) continue;
    if (auto name = node.Text(); name && !name->empty()) *clip = *name;
    else r.Error(std::string("sounds.") + key, "is not a clip name");
  }
  ReadSlot(r, root, "PlayerMovement", 1.0f, required, d.playerMovement);
  ReadSlot(r, root, "BotMovement", -1.0f, required, d.botMovement);
  ReadSlot(r, root, "PlayerMovementTrain", 1.0f, required, d.playerMovementTrain);
  ReadSlot(r, root, "Coach", -1.0f, required, d.coach);
  ReadSlot(r, root, "BackgroundBot1", 1.0f, required, d.backgroundBot1);
  ReadSlot(r, root, "BackgroundBot2", -1.0f, required, d.backgroundBot2);
  ReadSlot(r, root, "NetworkPlayer", 1.0f, required, d.networkPlayer);
  ReadSlot(r, root, "NetworkBot", -1.0f, required, d.networkBot);
}

// The compiled-in file, parsed once. A fault in it is the build's own (the tests read it clean),
// so it is logged like any other and the values it does give are kept.
struct BuiltIn {
  DataTree tree;
  PlayersData data;
};

BuiltIn ReadBuiltIn() {
  BuiltIn b;
  DataReader r("players.toml (built in)");
  std::string error;
  b.tree = DataTree::Parse(BuiltInPlayersText(), "players.toml (built in)", &error);
  if (!error.empty()) r.Report(error);
  ReadPlayers(r, b.tree.root(), true, b.data);
  const DataNode layers[] = {b.tree.root()};
  b.data.rules = ReadRuleTables(r, layers, nullptr);
  b.data.stats = ReadStatTables(r, layers, nullptr);
  return b;
}

const BuiltIn& BuiltInFile() {
  static const BuiltIn builtIn = ReadBuiltIn();
  return builtIn;
}

}  // namespace

const PlayersData& BuiltInPlayersData() { return BuiltInFile().data; }

PlayersData ReadBuiltInPlayersData() { return ReadBuiltIn().data; }

PlayersData DefaultPlayersData() { return BuiltInPlayersData(); }

CourtPlayerRules BuiltInRules(std::string_view className) { return BuiltInPlayersData().RulesFor(className); }

const CourtPlayerRules& SharedRules() { return BuiltInPlayersData().rules.shared; }

const StatTables& BuiltInStats() { return BuiltInPlayersData().stats; }

CourtPlayerRules PlayersData::RulesFor(std::string_view className) const {
  const auto it = rules.byClass.find(className);
  return it != rules.byClass.end() ? it->second : rules.shared;
}

PlayersData LoadPlayersDataFromString(std::string_view text, std::string_view sourceName) {
  PlayersData d = DefaultPlayersData();
  DataReader r(sourceName);
  std::string error;
  const DataTree parsed = DataTree::Parse(text, sourceName, &error);
  if (!error.empty()) {
    Log::Error(std::string(sourceName) + ": " + error + "; using the built-in court players");
    return d;
  }
  const DataNode root = parsed.root();
  ReadPlayers(r, root, false, d);
  const DataNode layers[] = {BuiltInFile().tree.root(), root};
  d.rules = ReadRuleTables(r, layers, &BuiltInPlayersData().rules);
  d.stats = ReadStatTables(r, layers, &BuiltInPlayersData().stats);
  return d;
}

PlayersData LoadPlayersData(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("players.toml not found at " + file.string() + "; using the built-in court players");
    return DefaultPlayersData();
  }
  // The whole file is read before parsing. An empty one parses as an empty table, so each slot is
  // logged as missing and keeps its built-in values.
  std::stringstream text;
  text << in.rdbuf();
  // Only the file name is passed on, which keeps messages short; the temporary string lives until
  // the call returns, long enough for the reader's view of it.
  return LoadPlayersDataFromString(text.str(), file.filename().string());
}

}  // namespace rp
