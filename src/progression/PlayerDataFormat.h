#pragma once
// The progression file's bytes: one PlayerData object in the MS-NRBF binary serialisation
// format, as five records:
//   1 serialization header     type 0, root id 1, header id -1, version 1.0
//   2 binary library           type 12, library id 2, kPlayerDataLibraryName
//   3 class with members+types type 5, object id 1, "PlayerData", 9 member names, 9 binary
//                              types (all primitive), 9 primitive types, library id 2
//   4 member values            seven int32/single values and two booleans (30 bytes)
//   5 message end              type 11
// Integers are little-endian 32-bit; strings are a 7-bit variable-length byte count and UTF-8.
//
// The reader takes these bytes from outside the game, so it checks every length against what
// is left and accepts only a header, binary libraries, one "PlayerData" class record with
// exactly the nine members (matched by name, in any order, each of its own type) and its
// values, then the message end and nothing after it. It does not depend on the library name.
// Values outside the progression ranges (level 1..30, experience finite and not negative,
// points not negative, boosts 0..cap) make the record unreadable too, so a damaged file can
// never put impossible values into the game.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progression/PlayerData.h"

namespace rp {

inline constexpr const char* kPlayerDataLibraryName =
    "Rallypoint, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> SerializePlayerData(const PlayerData& data);

// The record, or nothing when the bytes are not a readable PlayerData; then whyUnreadable
// (when given) says what was wrong. Never reads outside the span; never logs.
std::optional<PlayerData> ParsePlayerData(std::span<const std::uint8_t> bytes, std::string* whyUnreadable = nullptr);

// What is out of range in a record, or nothing when all of it is in range.
std::optional<std::string> ProgressionRangeProblem(const PlayerData& data);

}  // namespace rp
