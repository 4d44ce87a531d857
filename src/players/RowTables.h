#pragma once
// Tables of rows with inheritance, as players.toml writes them: a table holds the values its
// rows share, and each row only what it changes, over the shared values or, with
// `extends = "<row>"`, over another row of the same table. The stat tables (StatTablesData.h)
// and the rule tables (CourtPlayerRulesData.h) are kinds of such a table, read by one resolver.
//
// A row that names a key that is not one of the table's, extends a name that is no row, or
// whose parents lead back to itself is refused as a whole, logged with the row's name, and
// keeps its fallback values (the row as the shipped file gives it; reading the shipped file
// itself, the shared values). A shared table with a key it does not have is left out as a
// whole. A row under a name the table does not have is reported.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "players/DataReader.h"
#include "players/ParentLoops.h"

namespace rp {

// Where a table's shared values and rows are in a file.
enum class Layout {
  Nested,    // [table] holds the shared values, [table.<row>] the rows
  PerClass,  // [table] holds the shared values, [<row>.table] the rows (rows are classes)
};

template <class Row>
struct TableKind {
  std::string_view table;  // "characters", "rules", ...
  Layout layout;
  std::span<const std::string_view> keys;  // the keys a row may give
  std::span<const std::string_view> rows;
  void (*read)(DataReader&, DataNode, const std::string& at, Row&);
  bool hasShared;  // false: rows start from nothing but their parent

  // How the messages name things: "<key> is not a <valueNoun>", "<row> keeps its built-in
  // <keptValues>", "...; <sharedLeftOut>", "which is not <notARow>" ("a row of <table>" when
  // empty).
  std::string_view valueNoun = "stat";
  std::string_view keptValues = "values";
  std::string_view sharedLeftOut = {};
  std::string_view notARow = {};

  // For a table whose keys hold tables of their own (the rules' sections): the first key of
  // `table` that is not one of the table's, with its path ("" when all are); and the check that
  // the shipped file gives every shared value. Without them, `keys` is all there is.
  std::string (*unknownKey)(DataNode table, bool isShared) = nullptr;
  void (*requireShared)(DataReader&, DataNode shared) = nullptr;
};

template <class Row>
struct ReadTable {
  Row shared{};
  std::map<std::string, Row, std::less<>> rows;
};

template <class Row>
class RowResolver {
 public:
  // `layers` are laid each over the ones before it (the shipped file first, then a file that
  // changes it). `fallback` gives what a layer leaves out and the rows of a refused one;
  // without it (the shipped file itself) every shared value must be given.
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

  static bool Contains(std::span<const std::string_view> names, std::string_view name) {
    for (std::string_view n : names)
      if (n == name) return true;
    return false;
  }

  DataNode SharedNode(DataNode layer) const { return layer[kind_.table]; }
  DataNode RowNode(DataNode layer, std::string_view row) const {
    return kind_.layout == Layout::Nested ? layer[kind_.table][row] : layer[row][kind_.table];
  }
  std::string RowName(std::string_view row) const {
    return kind_.layout == Layout::Nested ? std::string(kind_.table) + "." + std::string(row)
                                          : std::string(row) + "." + std::string(kind_.table);
  }
  std::string NotARow() const {
    return kind_.notARow.empty() ? "a row of " + std::string(kind_.table) : std::string(kind_.notARow);
  }
  std::string NotAValue() const { return " is not a " + std::string(kind_.valueNoun); }

  // A table's first key that is not the table's; empty when every key is known.
  std::string UnknownKey(DataNode table, bool isShared) const {
    if (kind_.unknownKey) return kind_.unknownKey(table, isShared);
    std::string wrong;
    table.ForEachEntry([&](std::string_view k, DataNode node) {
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
    for (const DataNode layer : layers_) {
      const DataNode node = SharedNode(layer);
      if (!node) continue;
      const std::string wrong = node.IsTable() ? UnknownKey(node, true) : std::string("(not a table)");
      if (wrong.empty()) continue;
      r_.Report(std::string(kind_.table) + "." + wrong + NotAValue() + "; " + std::string(kind_.sharedLeftOut));
      refused = true;
    }
    if (refused) return;
    if (!fallback_ && !layers_.empty()) {
      const DataNode shipped = SharedNode(layers_.front());
      if (kind_.requireShared) {
        kind_.requireShared(r_, shipped);
      } else {
        for (std::string_view key : kind_.keys)
          if (!shipped[key]) r_.Report(std::string(kind_.table) + "." + std::string(key) + " is missing");
      }
    }
    for (const DataNode layer : layers_) kind_.read(r_, SharedNode(layer), std::string(kind_.table), out_.shared);
  }

  void Refuse(std::string_view name, const std::string& why) {
    RowState& state = states_[std::string(name)];
    if (state.refused) return;
    state.refused = true;
    r_.Report(RowName(name) + ": " + why + "; " + std::string(name) + " keeps its built-in " +
              std::string(kind_.keptValues));
  }

  void CheckRow(std::string_view name) {
    RowState& state = states_[std::string(name)];
    for (const DataNode layer : layers_) {
      const DataNode node = RowNode(layer, name);
      if (!node) continue;
      if (!node.IsTable()) return Refuse(name, "is not a table");
      if (const std::string wrong = UnknownKey(node, false); !wrong.empty()) return Refuse(name, wrong + NotAValue());
      const DataNode extends = node["extends"];
      if (!extends) continue;
      const auto parent = extends.Text();
      if (!parent || !Contains(kind_.rows, *parent)) {
        const std::string shown = parent ? "\"" + *parent + "\"" : std::string("a value that is no name");
        return Refuse(name, "extends " + shown + ", which is not " + NotARow());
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
    const auto report = [this](std::string_view key) {
      if (!Contains(kind_.rows, key)) r_.Report(RowName(key) + ": " + std::string(key) + " is not " + NotARow());
    };
    for (const DataNode layer : layers_) {
      if (kind_.layout == Layout::Nested) {
        SharedNode(layer).ForEachEntry([&](std::string_view key, DataNode node) {
          if (node.IsTable()) report(key);
        });
        continue;
      }
      layer.ForEachEntry([&](std::string_view key, DataNode node) {
        if (key != kind_.table && node.IsTable() && node[kind_.table]) report(key);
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
    for (const DataNode layer : layers_) {
      const DataNode node = RowNode(layer, name);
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

}  // namespace rp
