// The game binary as a script or a terminal meets it: a headless run stops when it is asked
// to, and a run whose progress could not be saved does not report success.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "launch/HeadlessMatch.h"
#include "progression/SaveSystem.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

using rp::test::GameProcess;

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
  // A fixed sleep raced the handler's installation on a loaded machine.
  ASSERT_TRUE(game.WaitUntilCatching(SIGTERM, std::chrono::seconds(30))) << "never installed its quit handler";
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
