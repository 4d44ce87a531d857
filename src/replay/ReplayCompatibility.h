#pragma once
// What a replay must match to be played: this game's version and the data files the rules
// read. Anything else would re-simulate another match and show it as this one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/ReplayFile.h"

namespace rp {

// Raised with every change to the rules, the players or the physics that changes how a
// recorded input plays out.
inline constexpr std::string_view kGameVersion = "0.9.0";

// The data files whose content decides a match, each with its FNV-1a 64 checksum (0 for a
// file that cannot be read).
std::vector<DataChecksum> CurrentDataChecksums();
std::uint64_t Fnv1a64(std::string_view bytes);

// Version, data and checksums set; the caller fills in the rest.
Replay NewReplay(ReplayKind kind);

// Why the replay cannot be played on this game ("it was recorded by version 0.8.0; this is
// 0.9.0"), or nullopt when it can.
std::optional<std::string> ReplayMismatch(const Replay& replay);

}  // namespace rp
