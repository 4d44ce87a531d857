#include "platform/audio/synth/ClipLibrary.h"

#include "platform/audio/synth/Clips.h"
#include "platform/core/Log.h"

namespace rp {
namespace {

using Maker = ClipPtr (*)();

struct Entry {
  std::string_view name;
  Maker make;
};

// Each maker uses its own fixed seed, so a clip never depends on the order clips are asked for.
constexpr Entry kEntries[] = {
    {"hit_soft", [] { return synth::MakeLiftHit(); }},
    {"hit_smash", [] { return synth::MakeSmashHit(); }},
    {"net", [] { return synth::MakeNetTouch(); }},
    {"umpire", [] { return synth::MakeUmpireCall(); }},
    {"cheer", [] { return synth::MakeCheer(); }},
    {"murmur", [] { return synth::MakeMurmur(); }},
    {"click", [] { return synth::MakeClick(); }},
    {"music_menu", [] { return synth::MakeMenuMusic(); }},
    {"music_match", [] { return synth::MakeMatchMusic(); }},
};

}  // namespace

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

const std::vector<std::string_view>& ClipLibrary::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Entry& e : kEntries) all.push_back(e.name);
    return all;
  }();
  return names;
}

ClipPtr ClipLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto found = cache_.find(key); found != cache_.end()) return found->second;
  for (const Entry& e : kEntries) {
    if (e.name != name) continue;
    // Made when first read: a headless run, with no sound device, never needs the samples.
    ClipPtr clip = AudioClip::Deferred(e.make);
    cache_.emplace(key, clip);
    return clip;
  }
  if (reportedUnknown_.insert(key).second) Log::Error("audio: no clip named '" + key + "'; it stays silent");
  return nullptr;
}

void ClipLibrary::BuildAll() {
  for (const Entry& e : kEntries) Get(e.name)->sampleCount();  // reading makes it
}

}  // namespace rp
