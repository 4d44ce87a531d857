#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"

namespace rp {
namespace {

AtomicWriteStep failAt = AtomicWriteStep::None;

bool Injected(AtomicWriteStep step) {
  if (failAt != step) return false;
  errno = EIO;
  return true;
}

std::string Why() { return std::strerror(errno); }

// Owns the temporary file until it has been renamed over the target.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    std::string pattern = target.string() + ".tmp.XXXXXX";
    name_.assign(pattern.begin(), pattern.end());
    name_.push_back('\0');
    if (Injected(AtomicWriteStep::CreateTemp)) return;
    fd_ = ::mkstemp(name_.data());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    Close();
    if (!renamed_ && fd_created()) ::unlink(name_.data());
  }

  bool ok() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const char* name() const { return name_.data(); }
  bool Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    closed_ = true;
    return result == 0;
  }
  void MarkRenamed() { renamed_ = true; }

 private:
  bool fd_created() const { return fd_ >= 0 || closed_; }
  std::vector<char> name_;
  int fd_ = -1;
  bool closed_ = false;
  bool renamed_ = false;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  if (Injected(AtomicWriteStep::Write)) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += std::size_t(written);
  }
  return true;
}

// Some file systems cannot sync a folder; that is no failure of ours.
bool SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return synced;
}

}  // namespace

void FailAtomicWritesAtForTests(AtomicWriteStep step) { failAt = step; }

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::string shown = path.string();
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  if (!StorePaths::EnsureFolder(folder)) {
    Log::Error("Cannot write " + shown + ": its folder cannot be created");
    return false;
  }

  TempFile temp(path);
  if (!temp.ok()) {
    Log::Error("Cannot create a temporary file beside " + shown + ": " + Why());
    return false;
  }
  // mkstemp makes the file private; these are ordinary user files.
  (void)::fchmod(temp.fd(), 0644);
  if (!WriteAll(temp.fd(), bytes)) {
    Log::Error("Cannot write " + shown + ": " + Why());
    return false;
  }
  if (Injected(AtomicWriteStep::Sync) || ::fsync(temp.fd()) != 0) {
    Log::Error("Cannot sync " + shown + ": " + Why());
    return false;
  }
  if (!temp.Close()) {
    Log::Error("Cannot close " + shown + ": " + Why());
    return false;
  }
  if (Injected(AtomicWriteStep::Rename) || ::rename(temp.name(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + shown + ": " + Why());
    return false;
  }
  temp.MarkRenamed();
  if (!SyncFolder(folder)) {
    Log::Error("Wrote " + shown + " but cannot sync its folder: " + Why());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace rp
