/*
 * Moves a file aside by renaming it to a marked, time-stamped name in its own folder, then trims
 * the surplus. KeepAside builds the name, picks a free number, renames and calls TrimOldCopies.
 * Nothing is remembered between calls: KeptCopies lists the folder afresh, for the numbering and
 * again for the trim. Both rely on name order being time order, which the fixed-width stamp and
 * number provide.
 */
#include "platform/store/KeptCopies.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace rp {
namespace {

constexpr const char* kMarker = ".damaged-";
constexpr int kMaxCopiesPerStamp = 99;  // two digits keep the names in time order

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDD-HHMMSS-uuuuuu-NN" after the marker, nothing else.
bool IsCopyName(std::string_view name, std::string_view prefix) {
  // The parts add up to 8+1+6+1+6+1+2 = 25 characters. Checking the length first keeps the fixed
  // offsets below within the stamp.
  if (name.size() != prefix.size() + 25 || name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view stamp = name.substr(prefix.size());
  return AllDigits(stamp.substr(0, 8)) && stamp[8] == '-' && AllDigits(stamp.substr(9, 6)) && stamp[15] == '-' &&
         AllDigits(stamp.substr(16, 6)) && stamp[22] == '-' && AllDigits(stamp.substr(23, 2));
}

// UTC to the microsecond, so copies made in a quick series still sort in order.
std::string UtcStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  // Zero padding keeps the width fixed: 45 microseconds become "-000045", which sorts before
  // "-000120".
  std::snprintf(text + length, sizeof text - length, "-%06lld", static_cast<long long>(micros < 0 ? 0 : micros));
  return text;
}

// Renames without ever replacing an existing file; EEXIST when the name is taken.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Other errors return with errno untouched, because KeepAside reads it to tell a taken name from
  // a real failure.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link cannot replace either.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

void TrimOldCopies(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& mustStay) {
  std::vector<std::filesystem::path> copies = KeptCopies(file);
  // Without this return the unsigned subtraction below would wrap for fewer than five copies.
  if (copies.size() <= kKeptCopiesPerFile) return;
  // The list is oldest first, so shortening it leaves the ones to remove: of 7 copies, the 2
  // oldest stay in the list.
  copies.resize(copies.size() - kKeptCopiesPerFile);
  for (const auto& old : copies) {
    // No newer copy is removed in place of one that must stay, so more than five can remain.
    if (mustStay && mustStay(old)) {
      Log::Debug("Keeping the old copy " + old.string() + ": it holds more than the current file");
      continue;
    }
    std::error_code error;
    if (std::filesystem::remove(old, error)) Log::Debug("Removed the old kept copy " + old.string());
  }
}

}  // namespace

std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> copies;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = file.filename().string() + kMarker;
  std::error_code error;
  // With an error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (IsCopyName(entry.path().filename().string(), prefix) && entry.is_regular_file(typeError))
      copies.push_back(entry.path());
  }
  // Directory order is unspecified, and the trim depends on the oldest coming first.
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string* why,
                                               const std::function<bool(const std::filesystem::path&)>& mustStay) {
  const auto fail = [why](std::string reason) -> std::optional<std::filesystem::path> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code error;
  // symlink_status does not follow links, so a symbolic link is refused, as is a missing file.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
    return fail("it is not a file");

  const std::string stem = file.string() + kMarker + UtcStamp() + "-";
  // Continue after the last copy with this stamp, so a new copy always sorts newest.
  int number = 1;
  for (const auto& copy : KeptCopies(file)) {
    const std::string name = copy.string();
    // With 01 and 02 present for this stamp, number becomes 3. std::stoi cannot throw here, since
    // KeptCopies only lets through names ending in two digits.
    if (name.compare(0, stem.size(), stem) == 0) number = std::max(number, std::stoi(name.substr(stem.size())) + 1);
  }
  for (; number <= kMaxCopiesPerStamp; ++number) {
    const std::filesystem::path copy = stem + (number < 10 ? "0" : "") + std::to_string(number);
    if (RenameNoReplace(file, copy)) {
      TrimOldCopies(file, mustStay);
      return copy;
    }
    // Only a taken name is worth trying again with the next number.
    if (errno != EEXIST) return fail(std::strerror(errno));
  }
  return fail("too many copies kept at once");
}

}  // namespace rp
