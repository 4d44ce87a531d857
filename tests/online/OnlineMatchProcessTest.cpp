// Two game processes play an online match through a rooms server, all three real programs
// on 127.0.0.1: they print the same rallies and the same result, a third joiner changes
// nothing, and an opponent that dies mid-match ends the other's match with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launch/HeadlessOnline.h"
#include "progression/SaveSystem.h"
#include "support/FreeUdpPort.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rp::test {
namespace {

using std::chrono::seconds;

// The rally lines and the result line of a run's output, in order.
std::vector<std::string> MatchLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("rally ", 0) == 0 || line.find(" wins ") != std::string::npos) lines.push_back(line);
  return lines;
}

struct OnlineMatchProcesses : ::testing::Test {
  // The rooms server on a free port; `faults` adds made-up loss and delay to its relay.
  void StartServer(const std::vector<std::string>& faults = {}) {
    port = FreeUdpPort();
    ASSERT_GT(port, 0);
    // Two room workers: the players move from the lobby to a worker as they would on any server.
    std::vector<std::string> args{"--bind", "127.0.0.1", "--port", std::to_string(port), "--workers", "2",
                                  "--worker-ports", "any"};
    args.insert(args.end(), faults.begin(), faults.end());
    server = std::make_unique<GameProcess>(args, RP_SERVER_BINARY);
    ASSERT_TRUE(server->started());
    ASSERT_TRUE(server->WaitForOutput("port " + std::to_string(port), seconds(10))) << server->output();
  }

  // Host and guest play to the end; both finish and print the same rallies and result.
  // `duringTheMatch` runs once the first rally is over.
  void PlayOneMatch(int seed, const std::string& room, const std::function<void()>& duringTheMatch = {}) {
    auto host = Device("host", seed, "host" + room, room);
    ASSERT_TRUE(host->WaitForOutput("waiting for a second player", seconds(30))) << host->output();
    auto guest = Device("join", seed + 1, "guest" + room, room);
    if (duringTheMatch) {
      ASSERT_TRUE(host->WaitForOutput("rally 1 (", seconds(120))) << host->output();
      duringTheMatch();
    }
    const auto hostStatus = host->WaitForExit(seconds(240));
    const auto guestStatus = guest->WaitForExit(seconds(30));
    ASSERT_TRUE(hostStatus && guestStatus) << host->output() << "\n----\n" << guest->output();
    EXPECT_EQ(*hostStatus, 0) << host->output();
    EXPECT_EQ(*guestStatus, 0) << guest->output();
    const auto hostLines = MatchLines(host->output());
    ASSERT_GE(hostLines.size(), 8u) << host->output();
    EXPECT_NE(hostLines.back().find("rallies; match time"), std::string::npos) << hostLines.back();
    EXPECT_EQ(MatchLines(guest->output()), hostLines);
    EXPECT_EQ(host->output().find("disagreements"), std::string::npos);
    EXPECT_EQ(guest->output().find("disagreements"), std::string::npos) << guest->output();
  }

  std::unique_ptr<GameProcess> Device(const std::string& role, int seed, const std::string& folderName,
                                      const std::string& room = "Court") {
    const auto dir = (folder / folderName).string();
    return std::make_unique<GameProcess>(std::vector<std::string>{
        "--headless", "--autopilot", "--online", role, "--server", "127.0.0.1:" + std::to_string(port), "--room",
        room, "--seed", std::to_string(seed), "--pace", "16", "--config-dir", dir, "--data-dir", dir});
  }

  TempFolder folder;
  int port = 0;
  std::unique_ptr<GameProcess> server;
};

TEST_F(OnlineMatchProcesses, TwoDevicesPrintTheSameMatchAndAThirdJoinerChangesNothing) {
  StartServer();
  PlayOneMatch(11, "Court", [this] {
    // Too late for the started match: its room is closed, and it says so.
    auto late = Device("join", 13, "late");
    const auto lateStatus = late->WaitForExit(seconds(60));
    ASSERT_TRUE(lateStatus) << late->output();
    EXPECT_EQ(*lateStatus, kExitOnlineFailed) << late->output();
    EXPECT_NE(late->output().find("could not join room Court"), std::string::npos) << late->output();
  });
  // Online matches keep no career on either device.
  EXPECT_FALSE(std::filesystem::exists(folder / "hostCourt" / SaveSystem::kFileName));
  EXPECT_FALSE(std::filesystem::exists(folder / "guestCourt" / SaveSystem::kFileName));
}

// 10 % of the relayed datagrams lost and 100 ms (+- 20 ms) added to each: still one match.
TEST_F(OnlineMatchProcesses, ALossyDelayedRelayStillGivesBothTheSameMatch) {
  StartServer({"--loss", "10", "--delay", "100", "--jitter", "20"});
  PlayOneMatch(31, "Lossy");
}

TEST_F(OnlineMatchProcesses, AnOpponentKilledMidMatchEndsTheOthersMatchWithAMessage) {
  StartServer();
  for (const bool killHost : {false, true}) {
    SCOPED_TRACE(killHost ? "the host dies" : "the guest dies");
    const std::string room = killHost ? "a" : "b";
    auto host = Device("host", 21, "host" + room, room);
    ASSERT_TRUE(host->WaitForOutput("waiting for a second player", seconds(30))) << host->output();
    auto guest = Device("join", 22, "guest" + room, room);
    ASSERT_TRUE(host->WaitForOutput("rally 2 (", seconds(120))) << host->output();
    GameProcess& victim = killHost ? *host : *guest;
    GameProcess& survivor = killHost ? *guest : *host;
    ASSERT_EQ(::kill(victim.pid(), SIGKILL), 0);
    // The survivor keeps the seat open for the other's return (kRejoinLimit) once the server
    // has noticed the death, then ends the match.
    const auto status = survivor.WaitForExit(seconds(90));
    ASSERT_TRUE(status) << "still playing alone: " << survivor.output();
    EXPECT_EQ(*status, kExitOpponentGone) << survivor.output();
    EXPECT_NE(survivor.output().find("match ended early: OPPONENT"), std::string::npos) << survivor.output();
    EXPECT_EQ(survivor.output().find("rallies; match time"), std::string::npos) << "no result for an unfinished match";
    victim.WaitForExit(seconds(5));
  }
}

// The numbers of the rally lines, and the sum of the final game scores from the result line.
int PointsInResult(const std::string& result) {
  const auto open = result.find('('), close = result.find(')');
  if (open == std::string::npos || close == std::string::npos) return -1;
  int total = 0;
  std::istringstream games(result.substr(open + 1, close - open - 1));
  for (std::string game; std::getline(games, game, ',');) {
    const auto dash = game.find('-');
    if (dash == std::string::npos) return -1;
    total += std::stoi(game.substr(0, dash)) + std::stoi(game.substr(dash + 1));
  }
  return total;
}

// Both sides printed the same rallies, numbered 1, 2, 3, ... with no gap or repeat, and the
// result's games hold exactly one point per rally.
void ExpectOneMatchCountedOnce(const std::string& hostOutput, const std::string& guestOutput) {
  const auto hostLines = MatchLines(hostOutput);
  const auto guestLines = MatchLines(guestOutput);
  ASSERT_GE(hostLines.size(), 4u) << hostOutput;
  EXPECT_EQ(guestLines, hostLines) << "host:\n" << hostOutput << "\n----\nguest:\n" << guestOutput;
  for (std::size_t i = 0; i + 1 < hostLines.size(); ++i)
    EXPECT_EQ(hostLines[i].rfind("rally " + std::to_string(i + 1) + " (", 0), 0u) << hostLines[i];
  EXPECT_EQ(PointsInResult(hostLines.back()), int(hostLines.size()) - 1) << hostLines.back();
  EXPECT_NE(hostLines.back().find(" after " + std::to_string(hostLines.size() - 1) + " rallies"), std::string::npos)
      << hostLines.back();
  EXPECT_EQ(hostOutput.find("disagreements"), std::string::npos);
  EXPECT_EQ(guestOutput.find("disagreements"), std::string::npos) << guestOutput;
}

// A device stopped for 8 s (a laptop lid, a debugger) and then continued: the other serves
// and judges nothing while it is away, the stopped one connects again by itself if it has
// to, and the match goes on to one result both print. The guest first, then the host (the
// room's master and the referee: the guest keeps its seat and hands the room back).
void StopForEightSecondsAndContinue(OnlineMatchProcesses& t, bool stopHost) {
  const std::string room = stopHost ? "StopHost" : "StopGuest";
  auto host = t.Device("host", stopHost ? 61 : 41, "host" + room, room);
  ASSERT_TRUE(host->WaitForOutput("waiting for a second player", seconds(30))) << host->output();
  auto guest = t.Device("join", stopHost ? 62 : 42, "guest" + room, room);
  ASSERT_TRUE(host->WaitForOutput("rally 2 (", seconds(120))) << host->output();
  GameProcess& stopped = stopHost ? *host : *guest;
  GameProcess& other = stopHost ? *guest : *host;
  ASSERT_EQ(::kill(stopped.pid(), SIGSTOP), 0);
  const std::size_t linesBefore = MatchLines(other.output()).size();
  std::this_thread::sleep_for(seconds(8));
  // At most the rally in play when it stopped was judged: nothing against a frozen copy.
  EXPECT_LE(MatchLines(other.output()).size(), linesBefore + 1) << other.output();
  ASSERT_EQ(::kill(stopped.pid(), SIGCONT), 0);
  const auto hostStatus = host->WaitForExit(seconds(300));
  const auto guestStatus = guest->WaitForExit(seconds(60));
  ASSERT_TRUE(hostStatus && guestStatus) << host->output() << "\n----\n" << guest->output();
  EXPECT_EQ(*hostStatus, 0) << host->output();
  EXPECT_EQ(*guestStatus, 0) << guest->output();
  ExpectOneMatchCountedOnce(host->output(), guest->output());
}

// A device whose game is killed and started again (same player folder, same room) within
// the seat's 20 s: it is let back, rebuilds the whole match from the calls the other device
// kept, and both print the same rallies and result. A restarted guest is sent the referee's
// calls; a restarted host takes back the room's master and the referee's part from the
// guest, which sends it every call it applied.
void KillAndStartAgain(OnlineMatchProcesses& t, bool killHost) {
  const std::string room = killHost ? "KillHost" : "KillGuest";
  const std::string hostFolder = "host" + room, guestFolder = "guest" + room;
  auto host = t.Device("host", killHost ? 71 : 51, hostFolder, room);
  ASSERT_TRUE(host->WaitForOutput("waiting for a second player", seconds(30))) << host->output();
  auto guest = t.Device("join", killHost ? 72 : 52, guestFolder, room);
  ASSERT_TRUE(host->WaitForOutput("rally 2 (", seconds(120))) << host->output();
  std::unique_ptr<GameProcess>& victim = killHost ? host : guest;
  ASSERT_EQ(::kill(victim->pid(), SIGKILL), 0);
  victim->WaitForExit(seconds(5));
  std::this_thread::sleep_for(seconds(2));
  victim = killHost ? t.Device("host", 73, hostFolder, room) : t.Device("join", 53, guestFolder, room);
  const auto hostStatus = host->WaitForExit(seconds(300));
  const auto guestStatus = guest->WaitForExit(seconds(60));
  ASSERT_TRUE(hostStatus && guestStatus) << host->output() << "\n----\n" << guest->output();
  EXPECT_EQ(*hostStatus, 0) << host->output();
  EXPECT_EQ(*guestStatus, 0) << guest->output();
  ExpectOneMatchCountedOnce(host->output(), guest->output());
  if (killHost) {
    EXPECT_NE(host->output().find("taking back the referee's seat"), std::string::npos) << host->output();
  }
}

TEST_F(OnlineMatchProcesses, AGuestStoppedForEightSecondsComesBackToTheSameMatch) {
  StartServer();
  StopForEightSecondsAndContinue(*this, false);
}

TEST_F(OnlineMatchProcesses, AHostStoppedForEightSecondsComesBackAsTheReferee) {
  StartServer();
  StopForEightSecondsAndContinue(*this, true);
}

TEST_F(OnlineMatchProcesses, AGuestKilledAndStartedAgainRejoinsItsMatch) {
  StartServer();
  KillAndStartAgain(*this, false);
}

TEST_F(OnlineMatchProcesses, AHostKilledAndStartedAgainTakesBackTheRefereesSeat) {
  StartServer();
  KillAndStartAgain(*this, true);
}

}  // namespace
}  // namespace rp::test
