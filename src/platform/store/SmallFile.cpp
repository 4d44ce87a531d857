/*
 * Checks a path with stat before opening it, then reads it in blocks up to the caller's limit.
 * Each way out is a SmallFileRead, built by Outcome or, for an errno, by FailedWith, which also
 * sets the denied flag.
 */
#include "platform/store/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rp {
namespace {

int failReadsWith = 0;

SmallFileRead Outcome(SmallFileStatus status, std::string why) {
  SmallFileRead result;
  result.status = status;
  result.why = std::move(why);
  return result;
}

SmallFileRead FailedWith(int error) {
  SmallFileRead result = Outcome(SmallFileStatus::Failed, std::strerror(error));
  result.denied = error == EACCES || error == EPERM;
  return result;
}

}  // namespace

void FailSmallFileReadsForTests(int error) { failReadsWith = error; }

SmallFileRead ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist there.
    if (errno == ENOENT || errno == ENOTDIR) return Outcome(SmallFileStatus::Missing, "no such file");
    return FailedWith(errno);
  }
  if (!S_ISREG(info.st_mode)) return Outcome(SmallFileStatus::NotAFile, "it is not a file");
  if (std::uintmax_t(info.st_size) > maxBytes)
    return Outcome(SmallFileStatus::TooLarge, "it has " + std::to_string(info.st_size) + " bytes");
  // Placed after the stat checks, so missing, oversized and non-regular files keep their own
  // outcomes in tests.
  if (failReadsWith != 0) return FailedWith(failReadsWith);

  // O_NONBLOCK: a pipe swapped in after the stat must not hang the game.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FailedWith(errno);
  SmallFileRead result;
  result.status = SmallFileStatus::Read;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first because close may change errno.
      const int error = errno;
      ::close(fd);
      return FailedWith(error);
    }
    if (got == 0) break;
    result.bytes.append(buffer, std::size_t(got));
    // The file can grow after the stat, so the limit is checked again per block. At most one
    // 4096-byte block is held beyond it, and the partial bytes are not returned.
    if (result.bytes.size() > maxBytes) {
      ::close(fd);
      return Outcome(SmallFileStatus::TooLarge, "it has more than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return result;
}

}  // namespace rp
