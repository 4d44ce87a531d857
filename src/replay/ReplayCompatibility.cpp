/*
 * Stamps a new replay with the game version and a checksum of each rule file, and later compares
 * those stamps with fresh ones to decide whether the replay can be played here. The first
 * difference found becomes the reason.
 */
#include "replay/ReplayCompatibility.h"

#include <ctime>

#include "platform/core/DataPath.h"
#include "platform/store/SmallFile.h"

namespace rp {
namespace {

// The data the simulation reads; the input bindings, looks and adverts change nothing that
// a recording of the actions would play differently.
constexpr const char* kRuleFiles[] = {"match.toml", "players.toml", "training.toml", "animations.toml"};
constexpr std::uintmax_t kMaxDataFileBytes = 4u * 1024u * 1024u;

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // Taken as unsigned, since a negative char would spread its sign over the upper bits of h.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<DataChecksum> CurrentDataChecksums() {
  std::vector<DataChecksum> out;
  for (const char* file : kRuleFiles) {
    const SmallFileRead read = ReadSmallFile(DataPath(file), kMaxDataFileBytes);
    // An empty file that was read gives the hash's starting constant, so it stays distinct from
    // the 0 of an unread one.
    out.push_back({file, read.status == SmallFileStatus::Read ? Fnv1a64(read.bytes) : 0});
  }
  return out;
}

Replay NewReplay(ReplayKind kind) {
  Replay r;
  r.gameVersion = std::string(kGameVersion);
  r.data = CurrentDataChecksums();
  r.kind = kind;
  r.recordedAt = std::int64_t(std::time(nullptr));
  return r;
}

std::optional<std::string> ReplayMismatch(const Replay& replay) {
  if (replay.gameVersion != kGameVersion)
    return "it was recorded by version " + replay.gameVersion + "; this is " + std::string(kGameVersion);
  const std::vector<DataChecksum> now = CurrentDataChecksums();
  // Files are paired by name, so their order in the replay does not matter.
  for (const DataChecksum& d : now) {
    bool found = false;
    for (const DataChecksum& recorded : replay.data) {
      if (recorded.file != d.file) continue;
      found = true;
      if (recorded.checksum != d.checksum) return "it was recorded with another data/" + d.file;
    }
    if (!found) return "it was recorded without data/" + d.file;
  }
  // Each current file has been found by now, so a differing count means the replay lists more,
  // such as five against four.
  if (replay.data.size() != now.size()) return "it was recorded with other data files";
  return std::nullopt;
}

}  // namespace rp
