/*
 * Wraps a toml++ document so that the header shows none of the library's types. Parse and
 * ParseFile fill the root table a DataTree owns, root() gives a DataNode pointing at it, and
 * indexing gives further views. A failed lookup gives an empty node, and reading an empty node
 * gives nothing or zero, so lookups can be chained and checked once at the end.
 */
#include "platform/data/DataTree.h"

#include <toml++/toml.h>

namespace rp {
namespace {

const toml::node* Of(const void* node) { return static_cast<const toml::node*>(node); }

// Never empty, so a caller can tell a fault by the message alone.
std::string Described(const toml::parse_error& e) {
  const std::string text(e.description());
  return text.empty() ? "is not a valid data file" : text;
}

}  // namespace

struct DataTree::Table {
  toml::table root;
};

bool DataNode::IsTable() const { return node_ && Of(node_)->is_table(); }

bool DataNode::IsList() const { return node_ && Of(node_)->is_array(); }

DataNode DataNode::operator[](std::string_view key) const {
  const toml::table* table = node_ ? Of(node_)->as_table() : nullptr;
  return DataNode(table ? table->get(key) : nullptr);
}

DataNode DataNode::operator[](size_t index) const {
  const toml::array* list = node_ ? Of(node_)->as_array() : nullptr;
  return DataNode(list ? list->get(index) : nullptr);
}

DataNode DataNode::AtPath(std::string_view path) const {
  if (!node_) return {};
  return DataNode(Of(node_)->at_path(path).node());
}

size_t DataNode::size() const {
  if (!node_) return 0;
  if (const toml::table* table = Of(node_)->as_table()) return table->size();
  if (const toml::array* list = Of(node_)->as_array()) return list->size();
  return 0;
}

void DataNode::ForEachEntry(const std::function<void(std::string_view key, DataNode value)>& visit) const {
  const toml::table* table = node_ ? Of(node_)->as_table() : nullptr;
  if (!table) return;
  // toml++ keeps a table sorted by key, so the visit does not follow the order in the file.
  for (const auto& [key, value] : *table) visit(key.str(), DataNode(&value));
}

std::optional<double> DataNode::Number() const {
  if (!node_) return std::nullopt;
  // value() accepts a lossless conversion, so 3 reads as 3.0; value_exact() would turn it away.
  return Of(node_)->value<double>();
}

std::optional<int64_t> DataNode::Integer() const {
  if (!node_) return std::nullopt;
  // Kinds are kept apart here: 3.0 gives nothing, although it is whole.
  return Of(node_)->value_exact<int64_t>();
}

std::optional<bool> DataNode::Flag() const {
  if (!node_) return std::nullopt;
  return Of(node_)->value_exact<bool>();
}

std::optional<std::string> DataNode::Text() const {
  if (!node_) return std::nullopt;
  return Of(node_)->value_exact<std::string>();
}

DataTree::DataTree() : table_(std::make_unique<Table>()) {}
// Defaulted here because unique_ptr can destroy a Table only where its full definition is visible.
DataTree::~DataTree() = default;
DataTree::DataTree(DataTree&&) noexcept = default;
DataTree& DataTree::operator=(DataTree&&) noexcept = default;

DataTree DataTree::Parse(std::string_view text, std::string_view sourceName, std::string* error) {
  DataTree tree;
  try {
    // A throw leaves this assignment undone, so the root stays the empty table the constructor
    // made.
    tree.table_->root = toml::parse(text, sourceName);
  } catch (const toml::parse_error& e) {
    if (error) *error = Described(e);
  }
  return tree;
}

DataTree DataTree::ParseFile(const std::filesystem::path& file, std::string* error) {
  DataTree tree;
  try {
    tree.table_->root = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    if (error) *error = Described(e);
  }
  return tree;
}

// A moved-from tree has no table and gives an empty node. A move hands over only the pointer, so
// earlier views stay valid under the new owner.
DataNode DataTree::root() const { return DataNode(table_ ? &table_->root : nullptr); }

}  // namespace rp
