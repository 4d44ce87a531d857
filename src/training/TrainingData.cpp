/*
 * Turns the training scene's TOML text into a TrainingData. The result starts with the built-in
 * values, and each reader overwrites its target only once the value has passed its checks, so a
 * rejected point does not disturb the values around it. An absent key leaves its default without a
 * log entry. The file loader only fetches the text and hands it to the string loader.
 */
#include "training/TrainingData.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/DataTree.h"

namespace rp {
namespace {

// The court's lines (units).
constexpr float kBackLine = 8.95f;
constexpr float kDoublesSide = 4.07f;
// The coach reaches a feed only inside these (units); see the coach's shot choice.
constexpr float kCoachReachZ = 3.5f;

using Node = DataNode;

void Complain(std::string_view source, const std::string& where, const std::string& what) {
  Log::Error(std::string(source) + ": " + where + " " + what + "; keeping the built-in value");
}

// A point on the given half (side −1 Red, +1 Blue) inside the doubles court.
bool ReadSpot(std::string_view source, Node node, const std::string& where, float side, float halfWidth,
              glm::vec3& out) {
  if (!node) return false;
  glm::vec3 v{0.0f};
  bool ok = node.IsList() && node.size() == 3;
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const auto n = node[i].Number();
    ok = n && std::isfinite(*n) && std::fabs(*n) <= 20.0;
    if (ok) v[static_cast<int>(i)] = static_cast<float>(*n);
  }
  if (!ok) {
    Complain(source, where, "is not a list of three numbers");
    return false;
  }
  // The sign product tests the half: with side -1, x = -5.2 gives 5.2 and passes, while x = 5.2
  // gives -5.2 and fails. Points on the centre line or exactly on a boundary are refused.
  if (side * v.x <= 0.0f || std::fabs(v.x) >= kBackLine || std::fabs(v.z) >= halfWidth) {
    Complain(source, where, "is not inside its half of the court");
    return false;
  }
  out = v;
  return true;
}

template <std::size_t N>
void ReadSpots(std::string_view source, Node node, const std::string& where, float side, float halfWidth,
               std::array<glm::vec3, N>& out, std::size_t first, std::size_t count) {
  if (!node) return;
  // A list of the wrong length is refused whole, since its entries could no longer be matched to
  // their slots; with the right length each point is judged alone.
  if (!node.IsList() || node.size() != count) {
    Complain(source, where, "is not a list of " + std::to_string(count) + " points");
    return;
  }
  for (std::size_t i = 0; i < count; ++i)
    ReadSpot(source, node[i], where + "[" + std::to_string(i) + "]", side, halfWidth, out[first + i]);
}

}  // namespace

TrainingData LoadTrainingDataFromString(std::string_view text, std::string_view source) {
  TrainingData d;
  std::string error;
  const DataTree parsed = DataTree::Parse(text, source, &error);
  if (!error.empty()) {
    Log::Error(std::string(source) + ": " + error + "; using the built-in training scene");
    return d;
  }
  const Node root = parsed.root();
  ReadSpot(source, root["player"]["readySpot"], "player.readySpot", -1.0f, kDoublesSide, d.readySpot);
  if (const Node power = root["player"]["extraJumpPower"]) {
    const auto v = power.Number();
    if (v && std::isfinite(*v) && *v >= 0.0 && *v <= 5.0) d.extraJumpPower = static_cast<float>(*v);
    else Complain(source, "player.extraJumpPower", "is not a number in 0..5");
  }
  // The feed spots get the coach's reach as their half width, not the court's: z = 1.6 passes,
  // while 3.6 would be inside the court but out of reach.
  ReadSpots(source, root["coach"]["feedPoints"], "coach.feedPoints", 1.0f, kCoachReachZ, d.feedPoints, 0, 3);
  ReadSpots(source, root["footwork"]["randomSpots"], "footwork.randomSpots", -1.0f, kDoublesSide, d.movePoints, 0, 8);
  ReadSpot(source, root["footwork"]["baseSpot"], "footwork.baseSpot", -1.0f, kDoublesSide, d.movePoints[8]);
  return d;
}

TrainingData LoadTrainingData(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("training.toml not found at " + file.string() + "; using the built-in training scene");
    return TrainingData{};
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadTrainingDataFromString(text.str(), file.filename().string());
}

}  // namespace rp
