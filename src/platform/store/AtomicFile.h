#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either the old content
// or the new one on disk, never a mixture or an empty file. The bytes go to a temporary file
// in the target's folder (same file system, so the rename is atomic), which is flushed and
// synced, renamed over the target, and the folder is synced so the rename itself survives a
// power cut. The target's folder is created when missing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace rp {

// True when the new content is in place and synced. On failure an error is logged, the
// temporary file is removed and the old file (if any) is untouched, except when only the
// final folder sync fails: the new content is then in place but may not survive a power
// cut, and false is returned so the caller does not count on it.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Temporary files are named "<target>.tmp.<pid>.XXXXXX". A save cut short by a kill or a
// power cut leaves one behind; this removes those of `target` whose process is gone (and
// those of older versions, which had no pid) and returns how many. The stores call it when
// they open.
int RemoveStaleTemporaries(const std::filesystem::path& target);

// Test hook: makes the next writes fail at one step, as a full disk or a crash would.
enum class AtomicWriteStep { None, CreateTemp, Write, Sync, Rename };
void FailAtomicWritesAtForTests(AtomicWriteStep step);

}  // namespace rp
