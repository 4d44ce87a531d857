#pragma once
// The game's clips by name, each built once when first read and then shared:
//   "hit_soft" "hit_smash" "net" "umpire" "cheer" "murmur" "click" "music_menu" "music_match"
// Scene data names clips with these strings; an unknown name is reported once and gives
// nullptr, which an AudioSource plays as silence.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rp {

class ClipLibrary {
 public:
  // The process's library: every scene that asks for "cheer" gets the same clip.
  static ClipLibrary& Shared();
  static const std::vector<std::string_view>& Names();

  ClipPtr Get(std::string_view name);
  // Builds every clip that is not built yet (for a loading screen, or to measure).
  void BuildAll();
  // Asked for and its samples made (a clip is made when something first reads it).
  bool IsBuilt(std::string_view name) const {
    const auto found = cache_.find(std::string(name));
    return found != cache_.end() && found->second->isMade();
  }

 private:
  std::unordered_map<std::string, ClipPtr> cache_;
  std::unordered_set<std::string> reportedUnknown_;
};

}  // namespace rp
