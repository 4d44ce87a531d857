// The game binary as a script or a terminal meets it: a headless run stops when it is asked
// to, and a run whose progress could not be saved does not report success.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "launch/HeadlessMatch.h"
#include "progression/SaveSystem.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One run of the game binary with its standard output on a pipe.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{RP_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, RP_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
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

struct HeadlessProcess : ::testing::Test {
  std::vector<std::string> Folders() const {
    return {"--config-dir", (folder / "config").string(), "--data-dir", (folder / "data").string()};
  }
  std::vector<std::string> LongMatch() const {
    std::vector<std::string> args{"--headless", "--match", "singles", "--autopilot", "--points", "21",
                                  "--games",    "3",       "--seed",  "3"};
    for (const auto& a : Folders()) args.push_back(a);
    return args;
  }
  rp::test::TempFolder folder;
};

// SIGTERM or SIGINT in the middle of a long match: the game stops within a second, with
// 128 + the signal as its status, and saves nothing of the unfinished match.
TEST_F(HeadlessProcess, AQuitSignalEndsAMatchWithinASecond) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    GameProcess game(LongMatch());
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForOutput("rally 2 (", std::chrono::seconds(60))) << game.output();
    const auto sent = Clock::now();
    ASSERT_EQ(::kill(game.pid(), signal), 0);
    const std::optional<int> status = game.WaitForExit(std::chrono::seconds(1));
    ASSERT_TRUE(status) << "still running a second after the signal";
    EXPECT_EQ(*status, 128 + signal);
    EXPECT_LT(Clock::now() - sent, std::chrono::seconds(1));
    EXPECT_NE(game.output().find("stopped by signal " + std::to_string(signal)), std::string::npos) << game.output();
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / rp::SaveSystem::kFileName)) << "nothing half-done is saved";
  }
}

// --frames with no match runs the demonstration scene; it stops on a signal as well.
TEST_F(HeadlessProcess, AQuitSignalEndsAFrameRun) {
  std::vector<std::string> args{"--headless", "--frames", "2000000000"};
  for (const auto& a : Folders()) args.push_back(a);
  GameProcess game(args);
  ASSERT_TRUE(game.started());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(::kill(game.pid(), SIGTERM), 0);
  const std::optional<int> status = game.WaitForExit(std::chrono::seconds(1));
  ASSERT_TRUE(status) << "still running a second after the signal";
  EXPECT_EQ(*status, 128 + SIGTERM);
}

// A data folder that cannot exist (it would sit below a plain file) fails every save, for
// root as well: the match plays out, the result says the progress is not saved, and the
// status is not success.
TEST_F(HeadlessProcess, AMatchWhoseProgressCannotBeSavedEndsWithAFailureStatus) {
  rp::test::WriteWholeFile(folder / "plain", "x");
  GameProcess game({"--headless", "--match", "singles", "--autopilot", "--seed", "2", "--config-dir",
                    (folder / "config").string(), "--data-dir", (folder / "plain" / "data").string()});
  ASSERT_TRUE(game.started());
  const std::optional<int> status = game.WaitForExit(std::chrono::seconds(120));
  ASSERT_TRUE(status) << game.output();
  EXPECT_EQ(*status, rp::kExitProgressNotSaved);
  EXPECT_NE(game.output().find("; progress NOT saved\n"), std::string::npos) << game.output();
}

}  // namespace
