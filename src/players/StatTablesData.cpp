/*
 * Reads the character, racquet, strength and fixed-stat tables out of layered data into one
 * StatTables. Each table is described by a TableKind that ties its name, keys and rows to a
 * callback reading one row's values, and Read hands that description to a RowResolver.
 * ReadStatTables first repacks the fallback, if there is one, into the same shared-plus-named-rows
 * form, then reads the four tables and unpacks the rows into their slots. Problems with the values
 * are reported through the DataReader, not through the returned tables.
 */
#include "players/StatTablesData.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "players/RowTables.h"

namespace rp {
namespace {

using Node = DataReader::Node;

// ---------------------------------------------------------------- the rows' values

constexpr std::array<std::string_view, 4> kCharacterKeys = {"speed", "inaccuracy", "extraJumpPower", "energyRegen"};
// Number writes a field only when the value is right, so a rejected one leaves that field as the
// caller passed it in while the others are still read. Speed starts at 0.1, so it can't be zero as
// the other three can.
void ReadCharacter(DataReader& r, Node n, const std::string& at, CharacterStats& c) {
  r.Number(n["speed"], at + ".speed", c.speed, 0.1f, 20.0f);
  r.Number(n["inaccuracy"], at + ".inaccuracy", c.inaccuracy, 0.0f, 2.0f);
  r.Number(n["extraJumpPower"], at + ".extraJumpPower", c.extraJumpPower, 0.0f, 5.0f);
  r.Number(n["energyRegen"], at + ".energyRegen", c.energyRegen, 0.0f, 5.0f);
}

constexpr std::array<std::string_view, 2> kRacquetKeys = {"swing", "smash"};
// The 0.45 limit on swing keeps the bonus below the full 0.5 s lock, so no racquet can remove the
// lock entirely.
void ReadRacquet(DataReader& r, Node n, const std::string& at, RacquetBonus& b) {
  // The swing lock is 0.5 s before the racquet shortens it.
  r.Number(n["swing"], at + ".swing", b.swing, 0.0f, 0.45f);
  r.Number(n["smash"], at + ".smash", b.smash, 0.0f, 1.0f);
}

// { base, perLevel, floor, cap }: base and perLevel given, floor and cap where it is kept.
void ReadLinear(DataReader& r, Node n, const std::string& at, LinearStat& out) {
  // An absent stat is no error: out keeps the values it came with.
  if (!n) return;
  if (!n.IsTable()) return r.Error(at, "is not a table of base, perLevel, floor and cap");
  std::string stranger;
  n.ForEachEntry([&](std::string_view k, DataNode) {
    // Only the first unknown key is kept, so a table with several of them gives one error.
    if (stranger.empty() && k != "base" && k != "perLevel" && k != "floor" && k != "cap") stranger = std::string(k);
  });
  if (!stranger.empty()) return r.Error(at, "has " + stranger + ", which is not base, perLevel, floor or cap");
  // Both are required even when out already holds values, so a table can't change just the cap of
  // an existing stat.
  if (!n["base"] || !n["perLevel"]) return r.Error(at, "needs base and perLevel");
  // Starting from a fresh stat instead of out means old bounds don't carry over: if out had a cap
  // of 8 and the table gives none, the result has no cap.
  LinearStat stat;  // floor and cap left out: no bound
  // A bad number clears this flag but doesn't stop the reading, so every bad number in the table
  // is reported in one pass.
  bool ok = true;
  const auto number = [&](const char* key, float& into, float lo, float hi) {
    const auto v = n[key].Number();
    if (!n[key]) return;
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!v || !(*v >= lo && *v <= hi)) {
      r.Error(at + "." + key, "is not a number within " + std::to_string(lo) + ".." + std::to_string(hi));
      ok = false;
      return;
    }
    into = static_cast<float>(*v);
  };
  number("base", stat.base, -20.0f, 20.0f);
  number("perLevel", stat.perLevel, -5.0f, 5.0f);
  number("floor", stat.floor, -20.0f, 20.0f);
  number("cap", stat.cap, -20.0f, 20.0f);
  if (!ok) return;
  // Equal bounds pass and pin the stat to one value. Since out is assigned only after this last
  // check, a faulty table changes nothing in it, not even the numbers that were right.
  if (stat.floor > stat.cap) return r.Error(at, "has its floor above its cap");
  out = stat;
}

// These are the same names ReadStrength looks up, so a new stat has to be added in both places.
constexpr std::array<std::string_view, 6> kStrengthKeys = {"speed",      "inaccuracy",    "extraJumpPower",
                                                           "swingSpeed", "botDelaySpeed", "energyRegen"};
// Each stat is replaced or kept as a whole, so an error in one doesn't hold back the other five.
void ReadStrength(DataReader& r, Node n, const std::string& at, StrengthRules& s) {
  ReadLinear(r, n["speed"], at + ".speed", s.speed);
  ReadLinear(r, n["inaccuracy"], at + ".inaccuracy", s.inaccuracy);
  ReadLinear(r, n["extraJumpPower"], at + ".extraJumpPower", s.extraJumpPower);
  ReadLinear(r, n["swingSpeed"], at + ".swingSpeed", s.swingSpeed);
  ReadLinear(r, n["botDelaySpeed"], at + ".botDelaySpeed", s.botDelaySpeed);
  ReadLinear(r, n["energyRegen"], at + ".energyRegen", s.energyRegen);
}

constexpr std::array<std::string_view, 5> kFixedKeys = {"speed", "inaccuracy", "extraJumpPower", "jumpSpeed",
                                                        "gravity"};
void ReadFixed(DataReader& r, Node n, const std::string& at, FixedStats& f) {
  const auto optional = [&](const char* key, std::optional<float>& into, float lo, float hi) {
    // Number fills a plain float and can't show that it wrote nothing, so NaN marks "not set". A
    // speed of 30 is over the limit of 20, v stays NaN and the optional keeps its former state,
    // empty or not.
    float v = std::numeric_limits<float>::quiet_NaN();
    r.Number(n[key], at + "." + key, v, lo, hi);  // sets v only when the value is right
    if (!std::isnan(v)) into = v;
  };
  optional("speed", f.speed, 0.1f, 20.0f);
  optional("inaccuracy", f.inaccuracy, 0.0f, 2.0f);
  optional("extraJumpPower", f.extraJumpPower, 0.0f, 5.0f);
  optional("jumpSpeed", f.jumpSpeed, 0.0f, 20.0f);
  optional("gravity", f.gravity, 0.1f, 100.0f);
}

// ---------------------------------------------------------------- the four tables

constexpr std::array<std::string_view, 13> kCharacterRows = {
    "singles1", "singles2", "singles3", "doubles0", "doubles1", "doubles2",       "doubles3",
    "online0",  "online1",  "online2",  "online3",  "versusComputer", "onlineVersusComputer",
};
// The plain racquet has no row here: its bonus is the table's shared values, which end up at index
// 0 of racquets.
constexpr std::array<std::string_view, 2> kRacquetRows = {"light", "heavy"};

// There is no "singles0" among the rows because the shared values serve as singles[0]. The row
// names are also spelled out in ReadStatTables, both when packing the fallback and when unpacking,
// so a renamed row must change there too.
const TableKind<CharacterStats> kCharacters{.table = "characters",
                                            .layout = Layout::Nested,
                                            .keys = kCharacterKeys,
                                            .rows = kCharacterRows,
                                            .read = &ReadCharacter,
                                            .hasShared = true,
                                            .sharedLeftOut = "the shared characters values are left out"};
const TableKind<RacquetBonus> kRacquets{.table = "racquets",
                                        .layout = Layout::Nested,
                                        .keys = kRacquetKeys,
                                        .rows = kRacquetRows,
                                        .read = &ReadRacquet,
                                        .hasShared = true,
                                        .sharedLeftOut = "the shared racquets values are left out"};
const TableKind<StrengthRules> kStrength{.table = "strength",
                                         .layout = Layout::PerClass,
                                         .keys = kStrengthKeys,
                                         .rows = kStrengthClasses,
                                         .read = &ReadStrength,
                                         .hasShared = true,
                                         .sharedLeftOut = "the shared strength values are left out"};
const TableKind<FixedStats> kFixed{.table = "stats",
                                   .layout = Layout::PerClass,
                                   .keys = kFixedKeys,
                                   .rows = kFixedStatsClasses,
                                   .read = &ReadFixed,
                                   .hasShared = false};

// The fallback is this call's own copy and the resolver only gets a pointer to it. That holds
// because the resolver is a temporary that finishes reading before the call returns.
template <class Row>
ReadTable<Row> Read(DataReader& r, std::span<const DataNode> layers, const TableKind<Row>& kind,
                    std::optional<ReadTable<Row>> fallback) {
  return RowResolver<Row>(r, layers, kind, fallback ? &*fallback : nullptr).Read();
}

}  // namespace

StatTables ReadStatTables(DataReader& reader, std::span<const DataNode> layers, const StatTables* fallback) {
  using Characters = ReadTable<CharacterStats>;
  using Racquets = ReadTable<RacquetBonus>;
  std::optional<Characters> oldCharacters;
  std::optional<Racquets> oldRacquets;
  std::optional<ReadTable<StrengthRules>> oldStrength;
  std::optional<ReadTable<FixedStats>> oldFixed;
  // Without a fallback the four optionals stay empty and Read passes the resolver a null pointer.
  if (fallback) {
    const StatTables& f = *fallback;
    oldCharacters = Characters{f.singles[0], {}};
    // Starts at 1 because singles[0] has just gone in as the shared values. Doubles and online
    // have a row of their own for index 0, so their loop starts at 0.
    for (size_t i = 1; i < 4; ++i) oldCharacters->rows["singles" + std::to_string(i)] = f.singles[i];
    for (size_t i = 0; i < 4; ++i) {
      oldCharacters->rows["doubles" + std::to_string(i)] = f.doubles[i];
      oldCharacters->rows["online" + std::to_string(i)] = f.online[i];
    }
    oldCharacters->rows["versusComputer"] = f.versusComputer;
    oldCharacters->rows["onlineVersusComputer"] = f.onlineVersusComputer;
    oldRacquets = Racquets{f.racquets[0], {{"light", f.racquets[1]}, {"heavy", f.racquets[2]}}};
    oldStrength = ReadTable<StrengthRules>{f.strength, {}};
    // Makes a row for each listed class through StrengthOf, rather than copying only the entries
    // present in strengthByClass.
    for (std::string_view name : kStrengthClasses) oldStrength->rows[std::string(name)] = f.StrengthOf(name);
    // The shared part is left at its defaults, since kFixed has no shared values and the result's
    // shared part isn't read below either.
    oldFixed = ReadTable<FixedStats>{{}, {}};
    for (std::string_view name : kFixedStatsClasses) oldFixed->rows[std::string(name)] = f.FixedOf(name);
  }

  const Characters characters = Read(reader, layers, kCharacters, oldCharacters);
  const Racquets racquets = Read(reader, layers, kRacquets, oldRacquets);
  const ReadTable<StrengthRules> strength = Read(reader, layers, kStrength, oldStrength);
  const ReadTable<FixedStats> fixed = Read(reader, layers, kFixed, oldFixed);

  // Undoes the packing above, slot for slot, into a fresh StatTables. The at() lookups throw if a
  // row is missing, so the resolver's result must hold every name used here.
  StatTables t;
  t.singles[0] = characters.shared;
  for (size_t i = 1; i < 4; ++i) t.singles[i] = characters.rows.at("singles" + std::to_string(i));
  for (size_t i = 0; i < 4; ++i) {
    t.doubles[i] = characters.rows.at("doubles" + std::to_string(i));
    t.online[i] = characters.rows.at("online" + std::to_string(i));
  }
  t.versusComputer = characters.rows.at("versusComputer");
  t.onlineVersusComputer = characters.rows.at("onlineVersusComputer");
  // The order is fixed as shared, light, heavy and has to match the indices 0, 1 and 2 used when
  // packing oldRacquets.
  t.racquets = {racquets.shared, racquets.rows.at("light"), racquets.rows.at("heavy")};
  t.strength = strength.shared;
  for (const auto& [name, rules] : strength.rows) t.strengthByClass[name] = rules;
  for (const auto& [name, stats] : fixed.rows) t.fixedByClass[name] = stats;
  return t;
}

}  // namespace rp
