// rallypoint-server refuses a command line it cannot honour: status 2, and nothing served.
#include <gtest/gtest.h>

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;

// A UDP port nobody uses on 127.0.0.1 right now.
int FreeUdpPort() {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

TEST(ServerCommandLine, WhatCannotBeHonouredIsRefusedWithStatusTwo) {
  const std::vector<std::vector<std::string>> refused = {
      {"--bind", ""},
      {"--bind", "::"},
      {"--workers", "65"},
      {"--port", "0"},
      {"--worker-ports", "9-3"},
      {"--worker-ports", "7000-7001", "--workers", "3"},
      {"--port", "7000", "--worker-ports", "6999-7010", "--workers", "2"},
      {"--directory", "http://cache:6379"},
      {"--directory", "redis://127.0.0.1:6379"},  // every interface, and no public address
      {"--config", "/nonexistent/server.toml"},
      {"--loss", "101"},
      {"--metrics", "9x"},
      {"--metrics", "localhost:9350"},  // an address, not a name
  };
  for (const auto& args : refused) {
    GameProcess server(args, RP_SERVER_BINARY);
    ASSERT_TRUE(server.started());
    const auto status = server.WaitForExit(10s);
    ASSERT_TRUE(status) << ::testing::PrintToString(args) << " kept running";
    EXPECT_EQ(*status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(server.output().find("listening"), std::string::npos) << ::testing::PrintToString(args);
  }
}

// The settings file takes every option by its name; the command line wins over it.
TEST(ServerCommandLine, TheSettingsFileSetsOptionsAndTheCommandLineWins) {
  TempFolder folder;
  const auto file = folder / "server.toml";
  std::ofstream(file) << "bind = \"127.0.0.1\"\nport = 7\nregion = \"file\"\nworkers = 2\nworker-ports = \"any\"\n"
                         "max-clients = 50\n";
  GameProcess server({"--config", file.string(), "--region", "line", "--port", "0"}, RP_SERVER_BINARY);
  // --port 0 is refused: the command line's value is the one checked, not the file's.
  EXPECT_EQ(server.WaitForExit(10s), 2);
  const std::string port = std::to_string(FreeUdpPort());
  GameProcess good({"--config", file.string(), "--region", "line", "--port", port}, RP_SERVER_BINARY);
  ASSERT_TRUE(good.WaitForOutput("clients", 10s)) << good.output();
  EXPECT_NE(good.output().find("region line, listening on 127.0.0.1 port " + port + ", at most 50 clients; 2 room workers"),
            std::string::npos)
      << good.output();
  ::kill(good.pid(), SIGTERM);
  EXPECT_EQ(good.WaitForExit(10s), 0);

  std::ofstream(file) << "no-such-option = 3\n";
  GameProcess unknown({"--config", file.string(), "--bind", "127.0.0.1", "--port", std::to_string(FreeUdpPort())}, RP_SERVER_BINARY);
  EXPECT_EQ(unknown.WaitForExit(10s), 2) << "an unknown setting is refused, not ignored";
}

}  // namespace
}  // namespace rp::test
