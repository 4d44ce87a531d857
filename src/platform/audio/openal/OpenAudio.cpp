#include "platform/audio/openal/OpenAudio.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/audio/NullBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"

namespace rp {
namespace {

// The sound libraries under OpenAL print their own complaints to stderr when a machine has
// no sound card ("ALSA lib ... cannot find card"). Those are diagnostics, not something a
// player can act on, so while the device opens stderr goes to a scratch file whose lines end
// up in the log instead.
class StderrIntoLog {
 public:
  StderrIntoLog() {
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    saved_ = scratch_ ? ::dup(STDERR_FILENO) : -1;
    if (saved_ >= 0) ::dup2(::fileno(scratch_), STDERR_FILENO);
  }
  StderrIntoLog(const StderrIntoLog&) = delete;
  StderrIntoLog& operator=(const StderrIntoLog&) = delete;
  ~StderrIntoLog() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
    if (!scratch_) return;
    std::rewind(scratch_);
    char line[512];
    while (std::fgets(line, sizeof line, scratch_)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) Log::Debug("audio: " + text);
    }
    std::fclose(scratch_);
  }

 private:
  std::FILE* scratch_ = nullptr;
  int saved_ = -1;
};

std::unique_ptr<OpenAlBackend> OpenDevice() {
  StderrIntoLog quiet;
  return OpenAlBackend::OpenDefaultDevice();
}

}  // namespace

std::unique_ptr<AudioSystem> OpenAudio(bool headless) {
  if (!headless) {
    if (auto device = OpenDevice()) return std::make_unique<AudioSystem>(std::move(device));
    // The libraries' reasons are in the log; the one line says where.
    const std::string log = LogFile::Path().string();
    std::string line = AudioSystem::kSilentNotice;
    if (!log.empty()) line.insert(line.size() - 1, " (the log " + log + " says why)");
    Log::Notice(line);
  }
  return std::make_unique<AudioSystem>(std::make_unique<NullBackend>());
}

}  // namespace rp
