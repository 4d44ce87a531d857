/*
 * Builds the complete set of court player data: first the built-in values, then whatever the toml
 * text validly overrides. LoadPlayersData reads the file and passes its text to
 * LoadPlayersDataFromString, which walks body, zones, sounds, slots and rules with one DataReader.
 * Because each reader writes over a filled default, a missing file, a syntax error or a single bad
 * value still leaves usable data. Slots are written once for Red and mirrored for Blue, and the
 * same sign later checks that targets lie on the far half.
 */
#include "players/PlayersData.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "platform/core/Log.h"
#include "players/CourtPlayerRulesData.h"
#include "players/DataReader.h"

namespace rp {
namespace {

// The court's lines (units): back line, singles side line, net.
constexpr float kBackLine = 8.95f;
// Half the width: z runs from -3.46 to 3.46 inside the singles lines.
constexpr float kSinglesSide = 3.46f;

void ReadZone(DataReader& r, const toml::node_view<const toml::node> node, const std::string& where, ZoneBox& zone) {
  if (!node) return;
  // Size goes through a copy because Vector accepts zero and negative numbers within its limit;
  // the offset needs no such test and is kept even when the size is refused.
  glm::vec3 size = zone.size;
  r.Vector(node["offset"], where + ".offset", zone.offset, 10.0f);
  r.Vector(node["size"], where + ".size", size, 10.0f);
  // If Vector already refused the list, size still holds the built-in value and passes, so the
  // mistake is logged once.
  if (size.x > 0.0f && size.y > 0.0f && size.z > 0.0f) zone.size = size;
  else r.Error(where + ".size", "must be positive");
}

void ReadShot(DataReader& r, const toml::node_view<const toml::node> node, const std::string& where, ShotKind kind,
              Shot& shot) {
  if (!node) return;
  // The clear is flattened by 20 degrees and the drop by up to 10 when struck high, so their
  // angles must stay above that for the flight to rise at all.
  const float lowest = kind == ShotKind::Clear ? 21.0f : (kind == ShotKind::Drop ? 11.0f : 1.0f);
  // The kind only moves the lower bound: a yForce of 20 is refused for a clear but accepted for a
  // drop.
  r.Number(node["yForce"], where + ".yForce", shot.yForce, lowest, 89.0f);
  r.Number(node["xForce"], where + ".xForce", shot.xForce, 1.0f, 89.0f);
}

// farSide is the sign of x on the half this slot aims at, 1 for Red and -1 for Blue; it must agree
// with the mirror that built the slot's defaults.
void ReadSlot(DataReader& r, const toml::table& root, std::string_view className, float farSide, PlayerSlotData& slot) {
  const auto node = root[className];
  const std::string name(className);
  if (!node) {
    // An absent slot table is reported, unlike an absent value inside one, and the whole built-in
    // slot stays.
    r.Error(name, "is missing");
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
    // Starts from the built-in target, which passes the court test below, so an absent entry stays
    // silent and a malformed one is logged only by Vector.
    glm::vec3 t = slot.targets[i];
    r.Vector(node["targets"][kTargetNames[i]], where, t, 20.0f);
    // An aim marker must lie on the far half inside the singles court.
    const bool onFarHalf = farSide * t.x > 0.0f && std::fabs(t.x) <= kBackLine && std::fabs(t.z) <= kSinglesSide;
    // The product with farSide is positive only beyond the net: for Blue, -1 × -7.7 passes, while
    // x = 0 or a point on its own half is refused.
    if (onFarHalf) slot.targets[i] = t;
    else r.Error(where, "is not on the far half inside the singles lines");
  }
}

// Builds a slot for one side; mirror is 1 for Red and -1 for Blue. The 13 targets must stay in the
// order of kTargetNames, since ReadSlot pairs them by index.
PlayerSlotData DefaultSlot(float mirror) {
  // Written for the Red player (aiming at x > 0, forehand on +z); the Blue one is its mirror.
  const glm::vec3 red[13] = {
      {7.7f, 0, 2.1f},  {7.7f, 0, 0},  {7.7f, 0, -2.1f}, {4.8f, 0, 1.4f}, {4.8f, 0, 0},
      {4.8f, 0, -1.4f}, {2.2f, 0, 1.9f}, {2.2f, 0, 0},   {2.2f, 0, -1.9f}, {3.4f, 0, 1.6f},
      {7.9f, 0, 1.7f},  {3.4f, 0, -1.6f}, {7.9f, 0, -1.7f},
  };
  PlayerSlotData slot;
  // The minus sign puts home on the player's own half, opposite the targets: x is -5.2 for Red and
  // 5.2 for Blue.
  slot.basePosition = {-mirror * 5.2f, 0.05f, 0.0f};
  slot.swingSpeed = 0.0f;
  slot.shots.clear = {55.0f, 55.0f};
  slot.shots.drive = {40.0f, 40.0f};
  slot.shots.drop = {60.0f, 72.0f};
  slot.shots.shortServe = {48.0f, 48.0f};
  slot.shots.longServe = {50.0f, 50.0f};
  // Turning both x and z is a half turn about the net's centre, which keeps forehand targets on
  // the forehand: Red's (7.7, 0, 2.1) becomes (-7.7, 0, -2.1).
  for (size_t i = 0; i < 13; ++i) slot.targets[i] = {mirror * red[i].x, red[i].y, mirror * red[i].z};
  return slot;
}

// The singles players aim near the lines, so that the inaccuracy of each strength shows in its
// misses, serve high and smash flat (tuned with bench/singles_balance).
PlayerSlotData SinglesSlot(float mirror) {
  PlayerSlotData slot = DefaultSlot(mirror);
  const glm::vec3 red[9] = {
      {8.2f, 0, 2.7f}, {7.7f, 0, 0}, {8.2f, 0, -2.7f}, {4.8f, 0, 2.5f}, {4.8f, 0, 0},
      {4.8f, 0, -2.5f}, {1.6f, 0, 2.2f}, {1.6f, 0, 0}, {1.6f, 0, -2.2f},
  };
  // Only the first nine targets are replaced; indices 9 to 12 keep DefaultSlot's values.
  for (size_t i = 0; i < 9; ++i) slot.targets[i] = {mirror * red[i].x, red[i].y, mirror * red[i].z};
  // The computer's smash is loopier: one it mis-aims goes long, more often the weaker it is.
  slot.shots.drive = mirror > 0.0f ? Shot{35.0f, 35.0f} : Shot{42.0f, 42.0f};
  slot.shots.longServe = {65.0f, 65.0f};
  // Slot 1's home is the autopilot's: a step inside mid-court, to cover the net.
  if (mirror > 0.0f) slot.basePosition = {-4.6f, 0.05f, 0.0f};
  return slot;
}

}  // namespace

// The sign given to each slot here must match the farSide that LoadPlayersDataFromString passes
// for the same class, or that slot's targets would be refused.
PlayersData DefaultPlayersData() {
  PlayersData d;
  d.playerMovement = SinglesSlot(1.0f);
  d.botMovement = SinglesSlot(-1.0f);
  d.playerMovementTrain = DefaultSlot(1.0f);
  d.coach = DefaultSlot(-1.0f);
  d.backgroundBot1 = DefaultSlot(1.0f);
  d.backgroundBot2 = DefaultSlot(-1.0f);
  d.networkPlayer = DefaultSlot(1.0f);
  d.networkBot = DefaultSlot(-1.0f);
  // Every listed class gets an entry up front, because the loader later walks these entries to
  // decide which rules to read.
  for (std::string_view name : kCourtPlayerClasses) d.rules.emplace(std::string(name), BuiltInRules(name));
  return d;
}

CourtPlayerRules PlayersData::RulesFor(std::string_view className) const {
  const auto it = rules.find(className);
  // A class without an entry still gets its built-in rules, and the caller receives a copy either
  // way.
  return it != rules.end() ? it->second : BuiltInRules(className);
}

PlayersData LoadPlayersDataFromString(std::string_view text, std::string_view sourceName) {
  // Filled before parsing so that the catch below can return it untouched.
  PlayersData d = DefaultPlayersData();
  DataReader r(sourceName);
  toml::table parsed;
  try {
    // A syntax error discards the whole text, since no table exists to read from; errors in single
    // values are handled one by one further down.
    parsed = toml::parse(text, sourceName);
  } catch (const toml::parse_error& e) {
    Log::Error(std::string(sourceName) + ": " + std::string(e.description()) + "; using the built-in court players");
    return d;
  }
  const toml::table& root = parsed;
  // If the table is absent this is an empty view, and indexing it gives empty views again, so the
  // reads below do nothing.
  const auto body = root["body"];
  r.Number(body["height"], "body.height", d.body.height, 0.5f, 2.4f);
  r.Number(body["radius"], "body.radius", d.body.radius, 0.1f, 0.45f);
  r.Number(body["jumpSpeed"], "body.jumpSpeed", d.body.jumpSpeed, 0.0f, 20.0f);
  r.Number(body["gravity"], "body.gravity", d.body.gravity, 0.1f, 100.0f);
  ReadZone(r, root["zones"]["overhead"], "zones.overhead", d.body.overhead);
  ReadZone(r, root["zones"]["drive"], "zones.drive", d.body.drive);
  ReadZone(r, root["zones"]["lift"], "zones.lift", d.body.lift);
  // Pairs each key with the field it fills, so both clips share one check; an empty name is
  // refused like a wrong type.
  for (auto [key, clip] : {std::pair{"liftSound", &d.sounds.liftSound}, std::pair{"smashSound", &d.sounds.smashSound}}) {
    const auto node = root["sounds"][key];
    if (!node) continue;
    if (auto name = node.value<std::string>(); name && !name->empty()) *clip = *name;
    else r.Error(std::string("sounds.") + key, "is not a clip name");
  }
  ReadSlot(r, root, "PlayerMovement", 1.0f, d.playerMovement);
  ReadSlot(r, root, "BotMovement", -1.0f, d.botMovement);
  ReadSlot(r, root, "PlayerMovementTrain", 1.0f, d.playerMovementTrain);
  ReadSlot(r, root, "Coach", -1.0f, d.coach);
  ReadSlot(r, root, "BackgroundBot1", 1.0f, d.backgroundBot1);
  ReadSlot(r, root, "BackgroundBot2", -1.0f, d.backgroundBot2);
  ReadSlot(r, root, "NetworkPlayer", 1.0f, d.networkPlayer);
  ReadSlot(r, root, "NetworkBot", -1.0f, d.networkBot);
  // Walks the classes that already have rules, so a table for a class not in that list is not read
  // here.
  for (auto& [name, rules] : d.rules) ReadCourtPlayerRules(r, root, name, rules);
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
