#pragma once
// The kept replays: the newest kReplaysKept matches in "replays/" of the data folder, each
// written atomically as the career is, so a crash leaves the old set or the new one. Older
// ones are removed after each save. Files are named by their UTC time, so their names sort
// by age: "20261230-214501-00-singles.replay" (a second match ending in the same second
// counts "01").
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace rp {

inline constexpr std::size_t kReplaysKept = 20;

std::filesystem::path ReplayFolder();

// Writes the replay and trims the folder; the path written, or nullopt (logged) when it
// could not be written.
std::optional<std::filesystem::path> KeepReplay(const Replay& replay);

struct KeptReplay {
  std::filesystem::path path;
  Replay replay;
};
// The kept replays that can be read, newest first. A damaged one is left out with a line
// in the log.
std::vector<KeptReplay> ListKeptReplays();

// Reads one replay file; nullopt with the reason ("not a replay file", "cannot be read").
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* why);

}  // namespace rp
