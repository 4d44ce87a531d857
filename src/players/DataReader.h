#pragma once
// Checked reads from a scene-data file (a DataTree): a value that is missing keeps the
// caller's built-in value; one that is wrong is logged ("players.toml: where what; keeping
// the built-in value") and also keeps it.
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/data/DataTree.h"

namespace rp {

class DataReader {
 public:
  using Node = DataNode;

  explicit DataReader(std::string_view source) : source_(source) {}

  void Error(const std::string& where, const std::string& what);
  // Logs "source: text" as an error, for a fault whose consequence the text itself says.
  void Report(const std::string& text);
  void Number(Node node, const std::string& where, float& out, float lo, float hi);
  void Integer(Node node, const std::string& where, int& out, int lo, int hi);
  void Flag(Node node, const std::string& where, bool& out);
  void Vector(Node node, const std::string& where, glm::vec3& out, float limit);
  // A list of N numbers, each within lo..hi.
  template <size_t N>
  void Numbers(Node node, const std::string& where, std::array<float, N>& out, float lo, float hi);
  // One of `names`; out is its index.
  template <size_t N>
  void Choice(Node node, const std::string& where, int& out, const std::array<std::string_view, N>& names);

 private:
  bool ReadNumbers(Node node, const std::string& where, float* out, size_t count, float lo, float hi);
  bool ReadChoice(Node node, const std::string& where, int& out, const std::string_view* names, size_t count);

  std::string_view source_;
};

template <size_t N>
void DataReader::Numbers(Node node, const std::string& where, std::array<float, N>& out, float lo, float hi) {
  std::array<float, N> values{};
  if (ReadNumbers(node, where, values.data(), N, lo, hi)) out = values;
}

template <size_t N>
void DataReader::Choice(Node node, const std::string& where, int& out, const std::array<std::string_view, N>& names) {
  ReadChoice(node, where, out, names.data(), N);
}

}  // namespace rp
