/*
 * Reads the match scene's numbers from a TOML file over a structure that already holds the
 * defaults. Each key is checked on its own, and a value is written only after it passes, so a bad
 * entry costs just that entry. Checks that compare two values come after everything is read. The
 * caller always gets a complete set of data, even when the file cannot be parsed.
 */
#include "scenes/MatchSceneData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/data/DataTree.h"

namespace rp {
namespace {

// Reads single values by dotted path. Each method takes the target by reference and leaves it
// untouched unless the new value is valid, which is how the defaults survive.
class Reader {
 public:
  Reader(DataNode table, std::string file) : table_(table), file_(std::move(file)) {}

  // The rule text completes the log message "must be a number ...", so it has to say the same as
  // the check passed with it.
  void Float(std::string_view path, float& value, const std::function<bool(float)>& valid, std::string_view rule) {
    const DataNode node = table_.AtPath(path);
    if (!node) return Missing(path);
    const std::optional<double> read = node.Number();
    // The check sees the value already narrowed to float, as it will be stored: 1e-60 becomes 0
    // and fails "above 0".
    if (!read || !std::isfinite(*read) || !valid(static_cast<float>(*read)))
      return Bad(path, std::string("a number ") + std::string(rule));
    value = static_cast<float>(*read);
  }

  void Vector(std::string_view path, glm::vec3& value, const std::function<bool(const glm::vec3&)>& valid,
              std::string_view rule) {
    const DataNode node = table_.AtPath(path);
    if (!node) return Missing(path);
    if (!node.IsList() || node.size() != 3) return Bad(path, "three numbers [x, y, z]");
    // Components are collected in a local vector, so a bad third one cannot leave a mix of file
    // and default: [1, 2, "x"] keeps all three default numbers.
    glm::vec3 read{0.0f};
    for (int i = 0; i < 3; ++i) {
      const std::optional<double> component = node[static_cast<std::size_t>(i)].Number();
      if (!component || !std::isfinite(*component)) return Bad(path, "three numbers [x, y, z]");
      read[i] = static_cast<float>(*component);
    }
    if (!valid(read)) return Bad(path, std::string(rule));
    value = read;
  }

  // A clip name the game's clip library knows.
  void Clip(std::string_view path, std::string& value) {
    const DataNode node = table_.AtPath(path);
    if (!node) return Missing(path);
    const std::optional<std::string> read = node.Text();
    // The name must match a library name exactly; a different spelling is reported here and the
    // default clip name kept.
    const auto& names = ClipLibrary::Names();
    if (!read || std::find(names.begin(), names.end(), *read) == names.end()) return Bad(path, "the name of a game clip");
    value = *read;
  }

 private:
  // A missing key is normal, since every value has a default, so it is noted only at debug level;
  // a wrong value is logged as an error.
  void Missing(std::string_view path) { Log::Debug(file_ + ": no " + std::string(path) + "; using the default"); }
  void Bad(std::string_view path, const std::string& expected) {
    Log::Error(file_ + ": " + std::string(path) + " must be " + expected + "; using the default");
  }

  DataNode table_;
  std::string file_;
};

bool Positive(float v) { return v > 0.0f; }
bool NotNegative(float v) { return v >= 0.0f; }
bool AnyVector(const glm::vec3&) { return true; }
// The comparison is strict, so a marker on the net line, x = 0, belongs to neither half and is
// refused.
bool OnRedHalf(const glm::vec3& v) { return v.x < 0.0f; }
bool OnBlueHalf(const glm::vec3& v) { return v.x > 0.0f; }

void ReadAll(Reader& r, MatchSceneData& d) {
  r.Vector("physics.gravity", d.gravity, AnyVector, "");

  r.Float("court.back_line_x", d.backLineX, Positive, "above 0");
  r.Float("court.singles_side_z", d.singlesSideZ, Positive, "above 0");
  r.Float("court.doubles_side_z", d.doublesSideZ, Positive, "above 0");
  r.Float("court.out_margin", d.outMargin, Positive, "above 0");
  r.Float("court.floor_thickness", d.floorThickness, Positive, "above 0");

  r.Float("net.top", d.netTop, Positive, "above 0");
  r.Float("net.depth", d.netDepth, Positive, "above 0");
  r.Float("net.thickness", d.netThickness, Positive, "above 0");
  r.Float("net.half_width", d.netHalfWidth, Positive, "above 0");
  r.Float("net.post_height", d.postHeight, Positive, "above 0");

  r.Float("shuttle.radius", d.shuttleRadius, [](float v) { return v > 0.0f && v <= 0.5f; }, "above 0 and at most 0.5");
  r.Float("shuttle.mass", d.shuttleMass, Positive, "above 0");
  r.Float("shuttle.drag", d.shuttleDrag, NotNegative, "0 or more");

  // The entries follow the referee's numbering of serviceBoxes, and kBoxIsRed must stay in the
  // same order. Entry 2, for example, is blue_singles_even: it is marked false, so its x must be
  // above 0, as in the default 3.7.
  static constexpr const char* kBoxKeys[10] = {
      "service_boxes.red_singles_odd",  "service_boxes.red_singles_even", "service_boxes.blue_singles_even",
      "service_boxes.blue_singles_odd", "service_boxes.red_doubles_odd",  "service_boxes.red_doubles_even",
      "service_boxes.red_partner",      "service_boxes.blue_doubles_odd", "service_boxes.blue_doubles_even",
      "service_boxes.blue_partner"};
  static constexpr bool kBoxIsRed[10] = {true, true, false, false, true, true, true, false, false, false};
  for (int i = 0; i < 10; ++i) {
    if (kBoxIsRed[i])
      r.Vector(kBoxKeys[i], d.serviceBoxes[i], OnRedHalf, "on Red's half (x < 0)");
    else
      r.Vector(kBoxKeys[i], d.serviceBoxes[i], OnBlueHalf, "on Blue's half (x > 0)");
  }
  r.Vector("home_points.red_serving", d.redServicePoints[0], OnRedHalf, "on Red's half (x < 0)");
  r.Vector("home_points.red_partner", d.redServicePoints[1], OnRedHalf, "on Red's half (x < 0)");
  r.Vector("home_points.blue_serving", d.blueServicePoints[0], OnBlueHalf, "on Blue's half (x > 0)");
  r.Vector("home_points.blue_partner", d.blueServicePoints[1], OnBlueHalf, "on Blue's half (x > 0)");

  // The place in this list is the formation entry: "formation.red_side_2" fills redFormation[2].
  static constexpr const char* kSpotKeys[4] = {"front", "back", "side_2", "side_3"};
  for (int i = 0; i < 4; ++i) {
    r.Vector(std::string("formation.red_") + kSpotKeys[i], d.redFormation[i], OnRedHalf, "on Red's half (x < 0)");
    r.Vector(std::string("formation.blue_") + kSpotKeys[i], d.blueFormation[i], OnBlueHalf, "on Blue's half (x > 0)");
  }

  r.Clip("sounds.net", d.netClip);
  r.Clip("sounds.umpire", d.umpireClip);
  r.Clip("sounds.game_start", d.gameStartClip);

  r.Vector("referee.left", d.refLeft, AnyVector, "");
  r.Vector("referee.right", d.refRight, AnyVector, "");
}

}  // namespace

// Never fails towards its caller: a file that cannot be read gives the untouched defaults and an
// error in the log.
MatchSceneData LoadMatchSceneData(const std::filesystem::path& file) {
  MatchSceneData data;
  std::string error;
  const DataTree tree = DataTree::ParseFile(file, &error);
  if (!error.empty()) {
    Log::Error(file.string() + ": cannot be read (" + error + "); the match uses its built-in court");
    return data;
  }
  Reader reader(tree.root(), file.filename().string());
  ReadAll(reader, data);
  // The singles court lies inside the doubles court; a file that says otherwise is wrong in
  // one of the two and neither can be trusted.
  if (data.singlesSideZ > data.doublesSideZ) {
    Log::Error(file.filename().string() + ": court.singles_side_z is wider than court.doubles_side_z; using both defaults");
    // Resetting both also covers a file that sets only one. With singles_side_z = 4.5 alone, the
    // doubles line is still 4.07, so the pair goes back to 3.46 and 4.07. Equal widths are
    // accepted.
    const MatchSceneData defaults;
    data.singlesSideZ = defaults.singlesSideZ;
    data.doublesSideZ = defaults.doublesSideZ;
  }
  return data;
}

}  // namespace rp
