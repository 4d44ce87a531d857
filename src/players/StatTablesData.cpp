#include "players/StatTablesData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "players/ParentLoops.h"

namespace rp {
namespace {

using Node = DataReader::Node;

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// ---------------------------------------------------------------- the rows' values

constexpr std::array<std::string_view, 4> kCharacterKeys = {"speed", "inaccuracy", "extraJumpPower", "energyRegen"};
void ReadCharacter(DataReader& r, Node n, const std::string& at, CharacterStats& c) {
  r.Number(n["speed"], at + ".speed", c.speed, 0.1f, 20.0f);
  r.Number(n["inaccuracy"], at + ".inaccuracy", c.inaccuracy, 0.0f, 2.0f);
  r.Number(n["extraJumpPower"], at + ".extraJumpPower", c.extraJumpPower, 0.0f, 5.0f);
  r.Number(n["energyRegen"], at + ".energyRegen", c.energyRegen, 0.0f, 5.0f);
}

constexpr std::array<std::string_view, 2> kRacquetKeys = {"swing", "smash"};
void ReadRacquet(DataReader& r, Node n, const std::string& at, RacquetBonus& b) {
  // The swing lock is 0.5 s before the racquet shortens it.
  r.Number(n["swing"], at + ".swing", b.swing, 0.0f, 0.45f);
  r.Number(n["smash"], at + ".smash", b.smash, 0.0f, 1.0f);
}

// { base, perLevel, floor, cap }: base and perLevel given, floor and cap where it is kept.
void ReadLinear(DataReader& r, Node n, const std::string& at, LinearStat& out) {
  if (!n) return;
  if (!n.IsTable()) return r.Error(at, "is not a table of base, perLevel, floor and cap");
  std::string stranger;
  n.ForEachEntry([&](std::string_view k, DataNode) {
    if (stranger.empty() && k != "base" && k != "perLevel" && k != "floor" && k != "cap") stranger = std::string(k);
  });
  if (!stranger.empty()) return r.Error(at, "has " + stranger + ", which is not base, perLevel, floor or cap");
  if (!n["base"] || !n["perLevel"]) return r.Error(at, "needs base and perLevel");
  LinearStat stat;  // floor and cap left out: no bound
  bool ok = true;
  const auto number = [&](const char* key, float& into, float lo, float hi) {
    const auto v = n[key].Number();
    if (!n[key]) return;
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
  if (stat.floor > stat.cap) return r.Error(at, "has its floor above its cap");
  out = stat;
}

constexpr std::array<std::string_view, 6> kStrengthKeys = {"speed",      "inaccuracy",    "extraJumpPower",
                                                           "swingSpeed", "botDelaySpeed", "energyRegen"};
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

// ---------------------------------------------------------------- rows with inheritance

// Where a table's shared values and rows are in a file.
enum class Layout {
  Nested,    // [table] holds the shared values, [table.<row>] the rows
  PerClass,  // [table] holds the shared values, [<row>.table] the rows (rows are classes)
};

template <class Row>
struct TableKind {
  std::string_view table;  // "characters", "strength", ...
  Layout layout;
  std::span<const std::string_view> keys;
  std::span<const std::string_view> rows;
  void (*read)(DataReader&, Node, const std::string&, Row&);
  bool hasShared;  // false: rows start from nothing but their parent
};

template <class Row>
struct ReadTable {
  Row shared{};
  std::map<std::string, Row, std::less<>> rows;
};

template <class Row>
class RowResolver {
 public:
  RowResolver(DataReader& reader, std::span<const DataNode> layers, const TableKind<Row>& kind,
              const ReadTable<Row>* fallback)
      : r_(reader), layers_(layers), kind_(kind), fallback_(fallback) {}

  ReadTable<Row> Read() {
    ReadShared();
    for (std::string_view name : kind_.rows) CheckRow(name);
    RefuseCycles();
    ReportStrangers();
    for (std::string_view name : kind_.rows) Resolve(name);
    return std::move(out_);
  }

 private:
  struct RowState {
    std::string parent;  // empty: over the shared values
    bool refused = false;
    bool resolved = false;
  };

  Node SharedNode(Node layer) const { return layer[kind_.table]; }
  Node RowNode(Node layer, std::string_view row) const {
    return kind_.layout == Layout::Nested ? layer[kind_.table][row] : layer[row][kind_.table];
  }
  std::string RowName(std::string_view row) const {
    return kind_.layout == Layout::Nested ? std::string(kind_.table) + "." + std::string(row)
                                          : std::string(row) + "." + std::string(kind_.table);
  }

  // A table's first key that is no stat; empty when every key is known.
  std::string UnknownKey(Node table, bool isShared) const {
    std::string wrong;
    table.ForEachEntry([&](std::string_view k, Node node) {
      if (!wrong.empty() || Contains(kind_.keys, k)) return;
      if (k == "extends" && !isShared) return;
      if (isShared && kind_.layout == Layout::Nested && node.IsTable()) return;  // a row, checked on its own
      wrong = std::string(k);
    });
    return wrong;
  }

  void ReadShared() {
    if (fallback_) out_.shared = fallback_->shared;
    if (!kind_.hasShared) return;
    bool refused = false;
    for (const Node layer : layers_) {
      const Node node = SharedNode(layer);
      if (!node) continue;
      const std::string wrong = node.IsTable() ? UnknownKey(node, true) : std::string("(not a table)");
      if (wrong.empty()) continue;
      r_.Report(std::string(kind_.table) + "." + wrong + " is not a stat; the shared " + std::string(kind_.table) +
                " values are left out");
      refused = true;
    }
    if (refused) return;
    if (!fallback_ && !layers_.empty()) {
      for (std::string_view key : kind_.keys) {
        if (!SharedNode(layers_.front())[key]) r_.Report(std::string(kind_.table) + "." + std::string(key) + " is missing");
      }
    }
    for (const Node layer : layers_) kind_.read(r_, SharedNode(layer), std::string(kind_.table), out_.shared);
  }

  void Refuse(std::string_view name, const std::string& why) {
    RowState& state = states_[std::string(name)];
    if (state.refused) return;
    state.refused = true;
    r_.Report(RowName(name) + ": " + why + "; " + std::string(name) + " keeps its built-in values");
  }

  void CheckRow(std::string_view name) {
    RowState& state = states_[std::string(name)];
    for (const Node layer : layers_) {
      const Node node = RowNode(layer, name);
      if (!node) continue;
      if (!node.IsTable()) return Refuse(name, "is not a table");
      if (const std::string wrong = UnknownKey(node, false); !wrong.empty())
        return Refuse(name, wrong + " is not a stat");
      const Node extends = node["extends"];
      if (!extends) continue;
      const auto parent = extends.Text();
      if (!parent || !Contains(kind_.rows, *parent)) {
        const std::string shown = parent ? "\"" + *parent + "\"" : std::string("a value that is no name");
        return Refuse(name, "extends " + shown + ", which is not a row of " + std::string(kind_.table));
      }
      state.parent = *parent;
    }
  }

  // Parents that lead back to the row itself: every row on the loop is refused, each named
  // with its own loop (all are found before any is refused).
  void RefuseCycles() {
    const auto parentOf = [this](const std::string& row) {
      const RowState& state = states_[row];
      return state.refused ? std::string() : state.parent;
    };
    for (const auto& [name, loop] : FindParentLoops(kind_.rows, parentOf))
      Refuse(name, "its parents lead back to itself (" + loop + ")");
  }


  // A row under a name the table does not have plays no part; say so, it is likely a typo.
  void ReportStrangers() {
    for (const Node layer : layers_) {
      if (kind_.layout == Layout::Nested) {
        SharedNode(layer).ForEachEntry([&](std::string_view key, Node node) {
          if (node.IsTable() && !Contains(kind_.rows, key))
            r_.Report(RowName(key) + ": " + std::string(key) + " is not a row of " + std::string(kind_.table));
        });
        continue;
      }
      layer.ForEachEntry([&](std::string_view key, Node node) {
        if (key == kind_.table || !node.IsTable() || !node[kind_.table]) return;
        if (!Contains(kind_.rows, key))
          r_.Report(RowName(key) + ": " + std::string(key) + " is not a row of " + std::string(kind_.table));
      });
    }
  }

  const Row& Resolve(std::string_view name) {
    RowState& state = states_[std::string(name)];
    Row& row = out_.rows[std::string(name)];
    if (state.resolved) return row;
    state.resolved = true;
    if (state.refused) {
      row = fallback_ ? fallback_->rows.at(std::string(name)) : out_.shared;
      return row;
    }
    row = state.parent.empty() ? out_.shared : Resolve(state.parent);
    const std::string at = RowName(name);
    for (const Node layer : layers_) {
      const Node node = RowNode(layer, name);
      if (node) kind_.read(r_, node, at, row);
    }
    return row;
  }

  DataReader& r_;
  std::span<const DataNode> layers_;
  const TableKind<Row>& kind_;
  const ReadTable<Row>* fallback_;
  std::map<std::string, RowState, std::less<>> states_;
  ReadTable<Row> out_;
};

// ---------------------------------------------------------------- the four tables

constexpr std::array<std::string_view, 13> kCharacterRows = {
    "singles1", "singles2", "singles3", "doubles0", "doubles1", "doubles2",       "doubles3",
    "online0",  "online1",  "online2",  "online3",  "versusComputer", "onlineVersusComputer",
};
constexpr std::array<std::string_view, 2> kRacquetRows = {"light", "heavy"};

const TableKind<CharacterStats> kCharacters{"characters", Layout::Nested, kCharacterKeys, kCharacterRows,
                                            &ReadCharacter, true};
const TableKind<RacquetBonus> kRacquets{"racquets", Layout::Nested, kRacquetKeys, kRacquetRows, &ReadRacquet, true};
const TableKind<StrengthRules> kStrength{"strength", Layout::PerClass, kStrengthKeys, kStrengthClasses,
                                         &ReadStrength, true};
const TableKind<FixedStats> kFixed{"stats", Layout::PerClass, kFixedKeys, kFixedStatsClasses, &ReadFixed, false};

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
  if (fallback) {
    const StatTables& f = *fallback;
    oldCharacters = Characters{f.singles[0], {}};
    for (size_t i = 1; i < 4; ++i) oldCharacters->rows["singles" + std::to_string(i)] = f.singles[i];
    for (size_t i = 0; i < 4; ++i) {
      oldCharacters->rows["doubles" + std::to_string(i)] = f.doubles[i];
      oldCharacters->rows["online" + std::to_string(i)] = f.online[i];
    }
    oldCharacters->rows["versusComputer"] = f.versusComputer;
    oldCharacters->rows["onlineVersusComputer"] = f.onlineVersusComputer;
    oldRacquets = Racquets{f.racquets[0], {{"light", f.racquets[1]}, {"heavy", f.racquets[2]}}};
    oldStrength = ReadTable<StrengthRules>{f.strength, {}};
    for (std::string_view name : kStrengthClasses) oldStrength->rows[std::string(name)] = f.StrengthOf(name);
    oldFixed = ReadTable<FixedStats>{{}, {}};
    for (std::string_view name : kFixedStatsClasses) oldFixed->rows[std::string(name)] = f.FixedOf(name);
  }

  const Characters characters = Read(reader, layers, kCharacters, oldCharacters);
  const Racquets racquets = Read(reader, layers, kRacquets, oldRacquets);
  const ReadTable<StrengthRules> strength = Read(reader, layers, kStrength, oldStrength);
  const ReadTable<FixedStats> fixed = Read(reader, layers, kFixed, oldFixed);

  StatTables t;
  t.singles[0] = characters.shared;
  for (size_t i = 1; i < 4; ++i) t.singles[i] = characters.rows.at("singles" + std::to_string(i));
  for (size_t i = 0; i < 4; ++i) {
    t.doubles[i] = characters.rows.at("doubles" + std::to_string(i));
    t.online[i] = characters.rows.at("online" + std::to_string(i));
  }
  t.versusComputer = characters.rows.at("versusComputer");
  t.onlineVersusComputer = characters.rows.at("onlineVersusComputer");
  t.racquets = {racquets.shared, racquets.rows.at("light"), racquets.rows.at("heavy")};
  t.strength = strength.shared;
  for (const auto& [name, rules] : strength.rows) t.strengthByClass[name] = rules;
  for (const auto& [name, stats] : fixed.rows) t.fixedByClass[name] = stats;
  return t;
}

}  // namespace rp
