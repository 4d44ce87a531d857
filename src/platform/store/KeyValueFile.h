#pragma once
// The file behind the settings and preference stores: one flat TOML table of key = value.
// A file that cannot be read as TOML is logged, moved aside to a kept copy (KeptCopies.h)
// so a person can look at it, and read as empty; the next save writes a fresh file. A key
// whose value the store does not keep (a nested table, a float, the other kind) is logged
// and left out alone: it reads as the caller's default and every other key is kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rp {

using StoredValue = std::variant<bool, std::int64_t, std::string>;
// std::less<> so lookups take a string_view without building a string.
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// Which value types a file may hold.
enum class StoredKinds { BoolsAndInts, Strings };

// Larger files are not ours; they count as damaged rather than being read into memory.
inline constexpr std::uintmax_t kMaxKeyValueFileBytes = 1 << 20;

StoredValues LoadKeyValueFile(const std::filesystem::path& file, StoredKinds kinds);
// The values of a file's text, or nothing when the text counts as damaged; whyDamaged (when
// given) then says why. Keys left out for their value's type are described in `dropped`
// (when given). Touches no file and never logs.
std::optional<StoredValues> ParseKeyValueText(std::string_view text, StoredKinds kinds,
                                              std::string* whyDamaged = nullptr,
                                              std::vector<std::string>* dropped = nullptr);
// Writes all values through WriteFileAtomically. False (logged) when the write failed.
bool SaveKeyValueFile(const std::filesystem::path& file, const StoredValues& values);

// The TOML text SaveKeyValueFile writes (keys sorted, strings escaped).
std::string FormatKeyValueFile(const StoredValues& values);

}  // namespace rp
