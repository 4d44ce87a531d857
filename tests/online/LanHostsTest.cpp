// JOIN lists the games and servers on this network that answer discovery, and pressing one
// connects to it; a host of another version is listed as such and cannot be pressed.
#include <gtest/gtest.h>

#include <chrono>

#include "online/LanHostsList.h"
#include "online/OnlineMenuFixture.h"
#include "platform/ui/Button.h"

namespace rp::test {
namespace {

class LanHosts : public OnlineMenuFixture {
 protected:
  // Seconds on the steady clock, which never runs backwards. Its epoch is arbitrary, so only
  // differences between two values mean anything.
  double Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  std::unique_ptr<net::DiscoveryResponder> OpenResponder() {
    std::string why;
    // Port 0 lets the system pick a free port, which callers read back with port(). ASSERT cannot
    // be used in a function that returns a value, so each caller asserts the pointer itself.
    auto r = net::DiscoveryResponder::Open("127.0.0.1", 0, &why);
    EXPECT_TRUE(r) << why;
    return r;
  }
  std::string Row(int i) { return TextOf(std::string(N::kLanHost) + " " + std::to_string(i) + " Label"); }
  bool RowShown(int i) { return Find(std::string(N::kLanHost) + " " + std::to_string(i)).activeSelf(); }
};

TEST_F(LanHosts, JoinListsTheHostsFoundAndPressingOneConnects) {
  auto friendServer = OpenResponder();
  ASSERT_TRUE(friendServer);
  OnlineService::SetDiscoveryPort(friendServer->port());
  // The port in the answer is the game server's, not the responder's, and it is the one the
  // pressed row must connect to.
  net::DiscoveryAnswer answer{net::kProtocolVersion, server->port(), 2, "den-pc"};
  OpenMenu();
  Find(N::kJoin).GetComponent<LanHostsList>()->targets = {"127.0.0.1"};
  Click("TitleScreen ONLINE");
  Click("JoinButton");
  ASSERT_TRUE(FramesUntil([&] {
    // The responder is polled inside the condition, so it gets a turn at each check.
    friendServer->Poll(Now(), answer);
    return RowShown(0);
  }));
  EXPECT_EQ(Row(0), "ON THIS NETWORK: den-pc - 2 rooms");
  EXPECT_FALSE(RowShown(1));
  Click(std::string(N::kLanHost) + " 0");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobbyConnectButton).activeSelf(); }));
  EXPECT_EQ(game().serverAddress(), "127.0.0.1:" + std::to_string(server->port()));
}

TEST_F(LanHosts, AHostOfAnotherVersionIsListedButCannotBeJoined) {
  auto other = OpenResponder();
  ASSERT_TRUE(other);
  OnlineService::SetDiscoveryPort(other->port());
  const net::DiscoveryAnswer answer{std::uint16_t(net::kProtocolVersion + 1), server->port(), 1, "old-laptop"};
  OpenMenu();
  Find(N::kJoin).GetComponent<LanHostsList>()->targets = {"127.0.0.1"};
  Click("TitleScreen ONLINE");
  Click("JoinButton");
  ASSERT_TRUE(FramesUntil([&] {
    other->Poll(Now(), answer);
    return RowShown(0);
  }));
  EXPECT_EQ(Row(0), "ON THIS NETWORK: old-laptop - version " + std::to_string(net::kProtocolVersion + 1) +
                        ", cannot be joined");
  EXPECT_FALSE(Find(std::string(N::kLanHost) + " 0").GetComponent<Button>()->interactable());
  // Nothing is pressed here; the ten frames show that listing a host does not start a connection.
  Frames(10);
  EXPECT_EQ(game().state(), net::ClientState::Disconnected);
}

// HOST ON THIS COMPUTER answers discovery with this computer's name and its rooms.
TEST_F(LanHosts, HostingAnswersDiscovery) {
  OpenMenu();
  Click("TitleScreen ONLINE");
  Click("HostButton");
  ASSERT_TRUE(OnlineService::hosting());
  ASSERT_NE(OnlineService::answeringDiscoveryOn(), 0);
  std::string why;
  auto scanner = net::DiscoveryScanner::Open({"127.0.0.1"}, OnlineService::answeringDiscoveryOn(), &why);
  ASSERT_TRUE(scanner) << why;
  ASSERT_TRUE(FramesUntil([&] {
    scanner->Poll(Now());
    return !scanner->hosts().empty();
  }));
  EXPECT_EQ(scanner->hosts().front().answer.port, OnlineService::hostedPort());
  EXPECT_EQ(scanner->hosts().front().answer.version, net::kProtocolVersion);
  // The name depends on the machine running the test, so it is only checked for not being empty.
  EXPECT_FALSE(scanner->hosts().front().answer.hostName.empty());
}

}  // namespace
}  // namespace rp::test
