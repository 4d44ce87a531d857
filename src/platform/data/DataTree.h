#pragma once
// The game's scene-data files (players.toml, match.toml, training.toml, ads.toml), parsed into
// a tree the game reads without knowing the file format. A DataNode is a view of one node: a
// table, a list or a value, or nothing when the key or the index is not there. Views are
// cheap to copy and stay valid while their DataTree lives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rp {

class DataNode {
 public:
  DataNode() = default;

  // False when there is no node here.
  explicit operator bool() const { return node_ != nullptr; }
  bool IsTable() const;
  bool IsList() const;

  // A table's value under `key`; nothing when this is not a table or has no such key.
  DataNode operator[](std::string_view key) const;
  // A list's item; nothing past the end or when this is not a list.
  DataNode operator[](size_t index) const;
  // A value down a dotted path of keys and [n] indices ("hall.lights[2]").
  DataNode AtPath(std::string_view path) const;

  // The items of a list, or the keys of a table; 0 otherwise.
  size_t size() const;
  // Each key of a table with its value, in the tree's key order.
  void ForEachEntry(const std::function<void(std::string_view key, DataNode value)>& visit) const;

  // A number, whole or not (a whole number converts); nothing for any other kind of value.
  std::optional<double> Number() const;
  // A whole number only.
  std::optional<int64_t> Integer() const;
  std::optional<bool> Flag() const;
  std::optional<std::string> Text() const;

 private:
  friend class DataTree;
  explicit DataNode(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

class DataTree {
 public:
  // An empty tree: its root is an empty table.
  DataTree();
  ~DataTree();
  DataTree(DataTree&&) noexcept;
  DataTree& operator=(DataTree&&) noexcept;

  // Parses `text`; `sourceName` names it in the parser's messages. On a fault the tree is
  // empty and `error` (when given) holds the parser's description of it, never empty; it is
  // left alone otherwise.
  static DataTree Parse(std::string_view text, std::string_view sourceName, std::string* error);
  // The same for a file; a file that cannot be opened is a fault too.
  static DataTree ParseFile(const std::filesystem::path& file, std::string* error);

  DataNode root() const;

 private:
  struct Table;
  std::unique_ptr<Table> table_;
};

}  // namespace rp
