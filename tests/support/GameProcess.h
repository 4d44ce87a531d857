#pragma once
// Child processes for the process tests: the game binary or the rooms server, their output
// read through a pipe with a time limit on every wait.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace rp::test {

using Clock = std::chrono::steady_clock;

// One run of a program of the build (the game unless told) with its standard output on a
// pipe; killed when it goes out of scope still running.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args, const std::string& binary = RP_GAME_BINARY) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }

  // Reads standard output until it holds `text` or the time is up.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0 || !ReadSome(int(left))) return false;
    }
    return true;
  }

  // Waits until the process has installed its own handler for `signal` (the kernel's
  // "SigCgt" mask in /proc), so a test's signal meets the game's handler rather than the
  // default action of a process still starting up. False when the time is up first.
  bool WaitUntilCatching(int signal, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    const std::string path = "/proc/" + std::to_string(pid_) + "/status";
    while (Clock::now() < end) {
      if (FILE* f = std::fopen(path.c_str(), "r")) {
        char line[256];
        unsigned long long caught = 0;
        while (std::fgets(line, sizeof line, f))
          if (std::sscanf(line, "SigCgt: %llx", &caught) == 1) break;
        std::fclose(f);
        if (caught & (1ULL << (signal - 1))) return true;
      }
      ReadSome(10);
    }
    return false;
  }

  // The exit status, or nothing when the process still runs after `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!status_) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        break;
      }
      if (Clock::now() >= end) return std::nullopt;
      ReadSome(5);
    }
    while (ReadSome(0)) {
    }
    return status_;
  }

 private:
  bool ReadSome(int timeoutMs) {
    pollfd ready{out_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(out_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, std::size_t(got));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  std::optional<int> status_;
};

}  // namespace rp::test
