#pragma once
// Reads one of the game's own small files (settings, preferences, the progression file)
// whole, and says plainly why when it cannot. The stores decide what each outcome means;
// this only tells a missing file from one that is there but cannot be read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace rp {

enum class SmallFileStatus {
  Read,       // `bytes` holds the whole file
  Missing,    // nothing at that path
  NotAFile,   // a folder, a pipe, a device...
  TooLarge,   // larger than the caller's limit: not one of ours, and not read into memory
  Failed,     // there, but could not be read (no permission, an I/O error)
};

struct SmallFileRead {
  SmallFileStatus status = SmallFileStatus::Missing;
  std::string bytes;
  std::string why;  // for the log; empty when read
  // Failed for want of permission (EACCES, EPERM): the file may be perfectly sound, only not
  // ours to read (for example left owned by root by one run under sudo).
  bool denied = false;
};

SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Test hook: makes every read of an existing file fail with this errno (0: reads work), as
// a permission problem or a bad disk would.
void FailSmallFileReadsForTests(int error);

}  // namespace rp
