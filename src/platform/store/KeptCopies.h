#pragma once
// Files the game could not read are never overwritten: they are moved aside beside the
// original under a time-stamped name, "<name>.damaged-YYYYMMDD-HHMMSS-uuuuuu-NN" (UTC to the
// microsecond; NN tells apart copies made within one microsecond), so a person can recover what was in them. Only the newest
// kKeptCopiesPerFile copies of each file stay; older ones are removed as a new one is kept.
// The names sort oldest first.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rp {

inline constexpr std::size_t kKeptCopiesPerFile = 5;

// The kept copies of `file`, oldest first.
std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file);

// Moves the regular file `file` to a new kept copy and trims the older copies. The copy's
// path, or nothing when the file could not be moved (it is then untouched and `why` says
// what stopped it). Nothing is ever renamed over an existing file.
// `mustStay`, when given, names copies that are never trimmed (a copy holding more than the
// file that replaces it), however many there are.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string* why,
                                               const std::function<bool(const std::filesystem::path&)>& mustStay = {});

}  // namespace rp
