#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"

namespace rp {
namespace {

AtomicWriteStep failAt = AtomicWriteStep::None;

bool Injected(AtomicWriteStep step) {
  if (failAt != step) return false;
  // A write that fails is most often a full disk.
  errno = step == AtomicWriteStep::Write ? ENOSPC : EIO;
  return true;
}

std::string Why() { return std::strerror(errno); }

constexpr const char* kTempMarker = ".tmp.";

std::string TempPrefix(const std::filesystem::path& target) { return target.filename().string() + kTempMarker; }

// The process that made a temporary file, from "<pid>.XXXXXX" after the marker; 0 for the
// older "XXXXXX" names, which carried none.
std::optional<long> TempOwner(std::string_view rest) {
  constexpr std::size_t kRandomPart = 6;  // mkstemp's XXXXXX
  if (rest.size() == kRandomPart) return 0;
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || rest.size() - dot - 1 != kRandomPart) return std::nullopt;
  long pid = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + dot, pid);
  if (error != std::errc() || end != rest.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

// A temporary file is ours to remove when the process that made it is gone. Our own process
// never leaves one behind between saves, so one with our pid is an older run's.
bool OwnerIsGone(long pid) {
  if (pid == 0 || pid == long(::getpid())) return true;
  return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Owns the temporary file until it has been renamed over the target.
class TempFile {
 public:
  explicit TempFile(const std::filesystem::path& target) {
    // The pid lets a later start tell a save cut short from one still going on.
    std::string pattern = target.string() + kTempMarker + std::to_string(::getpid()) + ".XXXXXX";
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

int RemoveStaleTemporaries(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = TempPrefix(target);
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::optional<long> owner = TempOwner(std::string_view(name).substr(prefix.size()));
    std::error_code typeError;
    if (!owner || !OwnerIsGone(*owner) || !entry.is_regular_file(typeError)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError)) ++removed;
  }
  if (removed > 0)
    Log::Debug("Removed " + std::to_string(removed) + " temporary file(s) of an interrupted save of " + target.string());
  return removed;
}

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
