/*
 * Checks single values from a data file and copies them to the caller's variable only once they
 * have passed. An absent node returns silently, while a wrong type or range is logged through
 * Error with its path in the file; in both cases the caller's value stays. The public templates
 * for lists and choices end in ReadNumbers and ReadChoice, which take plain pointers and a count.
 */
#include "players/DataReader.h"

#include <cmath>

#include "platform/core/Log.h"

namespace rp {

void DataReader::Error(const std::string& where, const std::string& what) {
  Log::Error(std::string(source_) + ": " + where + " " + what + "; keeping the built-in value");
}

void DataReader::Report(const std::string& text) { Log::Error(std::string(source_) + ": " + text); }

void DataReader::Number(Node node, const std::string& where, float& out, float lo, float hi) {
  if (!node) return;
  const auto v = node.Number();
  // The finite test has to come before the range test: NaN compares false with both bounds and
  // would otherwise pass as in range.
  if (!v || !std::isfinite(*v)) return Error(where, "is not a number");
  if (*v < lo || *v > hi)
    return Error(where, "is " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
  out = static_cast<float>(*v);
}

void DataReader::Integer(Node node, const std::string& where, int& out, int lo, int hi) {
  if (!node) return;
  const auto v = node.Integer();
  if (!v) return Error(where, "is not a whole number");
  if (*v < lo || *v > hi)
    return Error(where, "is " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
  out = static_cast<int>(*v);
}

void DataReader::Flag(Node node, const std::string& where, bool& out) {
  if (!node) return;
  const auto v = node.Flag();
  if (!v) return Error(where, "is not true or false");
  out = *v;
}

void DataReader::Vector(Node node, const std::string& where, glm::vec3& out, float limit) {
  if (!node) return;
  if (!node.IsList() || node.size() != 3) return Error(where, "is not a list of three numbers");
  // Filled apart from `out`, so a bad third component does not leave a half-changed vector. The
  // limit bounds each component's size in either direction.
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    const auto n = node[static_cast<size_t>(i)].Number();
    if (!n || !std::isfinite(*n) || std::fabs(*n) > limit) return Error(where, "holds a value that is not a usable number");
    v[i] = static_cast<float>(*n);
  }
  out = v;
}

bool DataReader::ReadNumbers(Node node, const std::string& where, float* out, size_t count, float lo, float hi) {
  if (!node) return false;
  if (!node.IsList() || node.size() != count) {
    Error(where, "is not a list of " + std::to_string(count) + " numbers");
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const auto n = node[i].Number();
    if (!n || !std::isfinite(*n) || *n < lo || *n > hi) {
      Error(where, "holds a value outside " + std::to_string(lo) + ".." + std::to_string(hi));
      return false;
    }
    // Entries before a bad one are already written when this fails, so the caller passes a scratch
    // array and copies it only on true, as Numbers does.
    out[i] = static_cast<float>(*n);
  }
  return true;
}

bool DataReader::ReadChoice(Node node, const std::string& where, int& out, const std::string_view* names,
                            size_t count) {
  if (!node) return false;
  const auto v = node.Text();
  if (v) {
    for (size_t i = 0; i < count; ++i) {
      if (*v != names[i]) continue;
      out = static_cast<int>(i);
      return true;
    }
  }
  // Reached both for a node that is not text and for a text that matches no name exactly.
  std::string allowed;
  for (size_t i = 0; i < count; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
  Error(where, "is not one of " + allowed);
  return false;
}

}  // namespace rp
