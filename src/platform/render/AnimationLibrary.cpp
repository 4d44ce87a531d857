/*
 * Parses TOML text into named keyframe states and works out the pose at a given time within one.
 * LoadFile reads the bytes and hands them to LoadText, which checks each table, gathers its keys,
 * sorts them by time and stores the state through Add; states that copy another are added after
 * the rest. They share one map keyed by name, where a later state replaces an earlier one of the
 * same name. Sample relies on the sorting done at load, so keys given straight to Add must already
 * be in order.
 */
#include "platform/render/AnimationLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "platform/core/DataPath.h"
#include "platform/core/Log.h"

namespace rp {
namespace {

// Above zero because Animator divides by the duration and subtracts it in a loop that a zero would
// never end.
constexpr float kMinDuration = 0.05f;  // seconds
constexpr float kMaxDuration = 30.0f;  // seconds

// Angles mix as plain numbers without wrapping, so going from 350 to 10 passes through 180 at half
// way.
Pose Lerp(const Pose& a, const Pose& b, float t) {
  Pose p;
  for (std::size_t j = 0; j < p.angles.size(); ++j) p.angles[j] = glm::mix(a.angles[j], b.angles[j], t);
  p.offset = glm::mix(a.offset, b.offset, t);
  return p;
}

// Leaves out untouched on failure, since the numbers gather in v first. Whole numbers such as 45
// pass too, because value<double> converts them.
bool ReadVec3(const toml::node& node, glm::vec3& out) {
  const toml::array* array = node.as_array();
  if (!array || array->size() != 3) return false;
  glm::vec3 v;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto value = (*array)[i].value<double>();
    if (!value || !std::isfinite(*value)) return false;
    v[static_cast<int>(i)] = static_cast<float>(*value);
  }
  out = v;
  return true;
}

AnimationState Neutral() {
  AnimationState idle;
  idle.name = "Idle";
  idle.loop = true;
  // One key is enough: Sample returns its pose at any time.
  idle.keys.push_back({});
  return idle;
}

}  // namespace

Pose AnimationState::Sample(float normalisedTime) const {
  if (keys.empty()) return {};
  // NaN and infinity become 0; NaN would otherwise pass through clamp and fail each comparison
  // below.
  const float t = std::clamp(std::isfinite(normalisedTime) ? normalisedTime : 0.0f, 0.0f, 1.0f);
  if (keys.size() == 1) return keys.front().pose;
  // A looping state skips this and, before its first key, falls through to the wrap at the end.
  if (t <= keys.front().time && !loop) return keys.front().pose;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    // At a shared key the earlier pair answers with fraction 1, which is that key's pose. Two
    // inner keys both at 0.5 make a jump: 0.5 itself gives the first, a slightly later time mixes
    // from the second.
    if (t >= a.time && t <= b.time) {
      const float span = b.time - a.time;
      return Lerp(a.pose, b.pose, span > 1e-6f ? (t - a.time) / span : 1.0f);
    }
  }
  if (!loop) return keys.back().pose;
  // Wrap: from the last key through t = 1 to the first key at its time in the next pass.
  const AnimationKey& last = keys.back();
  const AnimationKey& first = keys.front();
  // With the first key at 0.2 and the last at 0.8 the gap spans 0.4. Time 0.9 is 0.1 into it, a
  // quarter of the way to the first key; time 0.1 is 0.3 into it, three quarters.
  const float span = (1.0f - last.time) + first.time;
  const float into = t >= last.time ? t - last.time : (1.0f - last.time) + t;
  return Lerp(last.pose, first.pose, span > 1e-6f ? into / span : 1.0f);
}

// Comes before a load, so a failed one still leaves "Idle" to find; a file may replace it under
// the same name.
AnimationLibrary::AnimationLibrary() { Add(Neutral()); }

const AnimationLibrary& AnimationLibrary::Default() {
  // Built once, on the first call, and const from then on, so the states that Find points to do
  // not change under an Animator.
  static const AnimationLibrary library = [] {
    AnimationLibrary made;
    made.LoadFile(DataPath("animations.toml"));
    return made;
  }();
  return library;
}

void AnimationLibrary::Add(AnimationState state) {
  // Copied first, as the move below empties the state. Assigning to an existing entry keeps its
  // address, so a pointer from Find then sees the new content.
  std::string name = state.name;
  states_[name] = std::move(state);
}

const AnimationState* AnimationLibrary::Find(std::string_view name) const {
  const auto it = states_.find(name);
  return it == states_.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, state] : states_) names.push_back(name);
  return names;
}

// Zero means either an unreadable file or one that gave no states; the log tells them apart.
int AnimationLibrary::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("animations: cannot read " + path.string() + "; figures hold a neutral pose");
    return 0;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path.string());
}

// A parse error returns before anything is added, so the library keeps what it had. Past that, a
// mistake costs the field, key or state it is in, not the whole text.
int AnimationLibrary::LoadText(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error& error) {
    std::ostringstream what;
    what << "animations: " << source << " is not valid TOML (" << error.description() << " at line "
         << error.source().begin.line << "); its states are not loaded";
    Log::Error(what.str());
    return 0;
  }
  const toml::array* states = root["state"].as_array();
  if (!states) {
    Log::Error("animations: " + source + " has no [[state]] tables");
    return 0;
  }
  int loaded = 0;
  std::vector<std::pair<std::string, std::string>> likes;  // (state, the state it copies)
  for (const toml::node& node : *states) {
    const toml::table* table = node.as_table();
    if (!table) continue;
    const auto name = (*table)["name"].value<std::string>();
    if (!name || name->empty()) {
      Log::Error("animations: " + source + ": a state without a name is skipped");
      continue;
    }
    const std::string where = "animations: " + source + ": state \"" + *name + "\"";
    // Put off until the other states are in, so the original may stand further down the file. The
    // rest of such a table, loop and duration included, is not read.
    if (const auto like = (*table)["like"].value<std::string>()) {
      likes.emplace_back(*name, *like);
      continue;
    }
    AnimationState state;
    state.name = *name;
    state.loop = (*table)["loop"].value_or(false);
    state.next = (*table)["next"].value_or(std::string());
    const double duration = (*table)["duration"].value_or(1.0);
    if (!std::isfinite(duration) || duration < kMinDuration || duration > kMaxDuration) {
      Log::Error(where + ": duration " + std::to_string(duration) + " s is out of range; using 1 s");
      state.duration = 1.0f;
    } else {
      state.duration = static_cast<float>(duration);
    }
    Pose carried;  // joints a key leaves out keep the previous key's values
    if (const toml::array* keys = (*table)["key"].as_array()) {
      for (const toml::node& keyNode : *keys) {
        const toml::table* key = keyNode.as_table();
        if (!key) continue;
        // A missing t becomes -1, which the range check below rejects.
        const double t = (*key)["t"].value_or(-1.0);
        if (!std::isfinite(t) || t < 0.0 || t > 1.0) {
          Log::Error(where + ": a key's time t must be within 0..1; key skipped");
          continue;
        }
        AnimationKey made;
        made.time = static_cast<float>(t);
        made.pose = carried;
        for (const auto& [field, value] : *key) {
          const std::string_view fieldName = field.str();
          if (fieldName == "t") continue;
          glm::vec3 v;
          // A bad field keeps the carried value, and the key itself still counts.
          if (!ReadVec3(value, v)) {
            Log::Error(where + ": \"" + std::string(fieldName) + "\" needs three numbers; ignored");
            continue;
          }
          if (fieldName == "offset") {
            made.pose.offset = v;
          } else if (const auto joint = JointFromName(fieldName)) {
            made.pose.angles[static_cast<std::size_t>(*joint)] = v;
          } else {
            Log::Error(where + ": no joint called \"" + std::string(fieldName) + "\"; ignored");
          }
        }
        // Carrying follows the order in the file, because sorting comes after this loop.
        carried = made.pose;
        state.keys.push_back(made);
      }
    }
    if (state.keys.empty()) {
      Log::Error(where + " has no usable keys; skipped");
      continue;
    }
    // Stable, so keys with equal times keep their file order and a jump goes from the first
    // written to the second.
    std::stable_sort(state.keys.begin(), state.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    Add(std::move(state));
    ++loaded;
  }
  // Resolved in file order: if B is like A and C is like B, B must be written before C, unless the
  // library already held a B.
  for (const auto& [name, like] : likes) {
    const AnimationState* original = Find(like);
    if (!original) {
      Log::Error("animations: " + source + ": state \"" + name + "\" is like \"" + like + "\", which does not exist");
      continue;
    }
    AnimationState copy = *original;
    copy.name = name;
    Add(std::move(copy));
    ++loaded;
  }
  // Checked last, over the whole library, since a follower may stand anywhere in this text or come
  // from an earlier one. The state stays; Animator finds no follower and holds the end pose.
  for (const auto& [name, state] : states_)
    if (!state.next.empty() && !Find(state.next))
      Log::Error("animations: state \"" + name + "\" is followed by \"" + state.next + "\", which does not exist");
  return loaded;
}

}  // namespace rp
