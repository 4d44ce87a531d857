/*
 * Keeps replays as files in one folder, with the file names as the only index: a UTC stamp and a
 * count come first, so sorting by name sorts by time. Saving picks a free name, writes the encoded
 * replay and then deletes from the oldest end. Listing walks the same sorted files backwards and
 * parses each, so every entry it returns has passed the parser.
 */
#include "replay/ReplayStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SmallFile.h"
#include "platform/store/StorePaths.h"

namespace rp {
namespace {

constexpr const char* kExtension = ".replay";

std::string UtcStamp(std::int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  // Each part has a fixed width with the largest unit first, which makes text order equal time
  // order; 0 seconds gives "19700101-000000".
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

std::string KindWord(ReplayKind kind) {
  switch (kind) {
    case ReplayKind::Singles: return "singles";
    case ReplayKind::Doubles: return "doubles";
    case ReplayKind::Footwork: return "footwork";
    case ReplayKind::Racquet: return "racquet";
    case ReplayKind::Online: return "online";
  }
  return "match";
}

// Replay files in the folder, oldest first.
std::vector<std::filesystem::path> ReplayFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error code form does not throw for a missing or unreadable folder: the loop just ends, and
  // before the first save the list is empty.
  for (std::filesystem::directory_iterator it(ReplayFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const auto& path = it->path();
    if (path.extension() == kExtension && it->is_regular_file(ec)) files.push_back(path);
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return files;
}

void Trim() {
  std::vector<std::filesystem::path> files = ReplayFiles();
  while (files.size() > kReplaysKept) {
    std::error_code ec;
    std::filesystem::remove(files.front(), ec);
    if (ec) Log::Warning("could not remove the old replay " + files.front().string() + ": " + ec.message());
    // The entry leaves the list even when its file could not be deleted, otherwise this loop would
    // never end. Such a file is tried again after the next save.
    files.erase(files.begin());
  }
}

}  // namespace

std::filesystem::path ReplayFolder() { return StorePaths::dataDir() / "replays"; }

std::optional<std::filesystem::path> KeepReplay(const Replay& replay) {
  // A two-digit count within the second keeps the names in the order the matches ended.
  std::filesystem::path path;
  std::error_code ec;
  for (int n = 0; n < 100; ++n) {
    char count[8];
    std::snprintf(count, sizeof count, "%02d", n);
    path = ReplayFolder() / (UtcStamp(replay.recordedAt) + "-" + count + "-" + KindWord(replay.kind) + kExtension);
    // An error in this check reads as a free name, and the write below then decides.
    if (!std::filesystem::exists(path, ec)) break;
  }
  RemoveStaleTemporaries(path);
  if (!WriteFileAtomically(path, EncodeReplay(replay))) {
    Log::Warning("the replay of this match could not be kept in " + ReplayFolder().string());
    return std::nullopt;
  }
  Log::Debug("replay kept: " + path.string());
  // Reached only after a successful write, so a failed save costs no older replay.
  Trim();
  return path;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* why) {
  const SmallFileRead read = ReadSmallFile(file, kMaxReplayBytes);
  if (read.status != SmallFileStatus::Read) {
    if (why) *why = read.status == SmallFileStatus::TooLarge ? "it is too large to be a replay" : read.why;
    return std::nullopt;
  }
  // Views the bytes in place without a copy; the parsed replay owns its own vectors and strings,
  // so it may outlive the buffer.
  const auto* data = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
  return ParseReplay(std::span<const std::uint8_t>(data, read.bytes.size()), why);
}

std::vector<KeptReplay> ListKeptReplays() {
  std::vector<KeptReplay> out;
  std::vector<std::filesystem::path> files = ReplayFiles();
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    std::string why;
    std::optional<Replay> replay = ReadReplayFile(*it, &why);
    if (!replay) {
      Log::Error("skipping the damaged replay " + it->string() + ": " + why);
      // The file itself stays in the folder and still counts towards kReplaysKept.
      continue;
    }
    out.push_back({*it, std::move(*replay)});
  }
  return out;
}

}  // namespace rp
