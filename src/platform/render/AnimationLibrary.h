#pragma once
// Animation states by name: short pose sequences of the stylised figure.
//
// States come from data/animations.toml, so adding or tuning a state is a data change. A file
// that is missing or wrong is logged; what is wrong in it is skipped, and a neutral "Idle"
// state always exists so a figure never lacks a pose.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Pose.h"

namespace rp {

struct AnimationKey {
  float time = 0.0f;  // normalised, 0..1 of the state's duration
  Pose pose;
};

struct AnimationState {
  std::string name;
  float duration = 1.0f;  // seconds of one pass
  bool loop = false;
  // A state that does not loop hands over to this one when it ends ("" holds the last pose).
  std::string next;
  std::vector<AnimationKey> keys;  // by time, at least one

  // Joint angles interpolate linearly between keys; a looping state wraps from its last key
  // to its first.
  Pose Sample(float normalisedTime) const;
};

class AnimationLibrary {
 public:
  AnimationLibrary();

  // The game's states, read from DataPath("animations.toml") on first use.
  static const AnimationLibrary& Default();

  // Adds (or replaces) the states in a TOML text. Returns how many were read; problems are logged.
  int LoadText(std::string_view text, std::string_view sourceName);
  int LoadFile(const std::filesystem::path& path);
  void Add(AnimationState state);

  const AnimationState* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, AnimationState, std::less<>> states_;
};

}  // namespace rp
