// Attacks on a default server as it faces the internet, each with the figure that must hold:
// a fresh player gets in within a second during and after the attack, and the attacker's
// cost to everyone else stays bounded.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/net/HostileClient.h"
#include "platform/net/LoopbackFixture.h"

namespace rp::test {
namespace {

namespace msg = net::msg;
using Clock = std::chrono::steady_clock;

// The transport's 52-byte connect request, sent from a plain socket that never answers what
// comes back: each one is a handshake that never finishes, as with a spoofed source.
class ConnectFlooder {
 public:
  explicit ConnectFlooder(const char* from) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0;
  }
  ~ConnectFlooder() { ::close(socket_); }
  bool ok() const { return socket_ >= 0 && bound_; }

  void Send(std::uint16_t port, int count) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    for (int i = 0; i < count; ++i) {
      struct {
        ENetProtocolHeader header;
        ENetProtocolConnect connect;
      } __attribute__((packed)) d{};
      d.header.peerID = ENET_HOST_TO_NET_16(std::uint16_t(int(ENET_PROTOCOL_MAXIMUM_PEER_ID) | int(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)));
      d.header.sentTime = ENET_HOST_TO_NET_16(std::uint16_t(i));
      d.connect.header.command = std::uint8_t(int(ENET_PROTOCOL_COMMAND_CONNECT) | int(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
      d.connect.header.channelID = 0xFF;
      d.connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
      d.connect.outgoingPeerID = ENET_HOST_TO_NET_16(std::uint16_t(i % 4096));
      d.connect.mtu = ENET_HOST_TO_NET_32(1400);
      d.connect.windowSize = ENET_HOST_TO_NET_32(32768);
      d.connect.channelCount = ENET_HOST_TO_NET_32(2);
      d.connect.packetThrottleInterval = ENET_HOST_TO_NET_32(5000);
      d.connect.packetThrottleAcceleration = ENET_HOST_TO_NET_32(2);
      d.connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(2);
      d.connect.connectID = ENET_HOST_TO_NET_32(std::uint32_t(0x1000 + serial_++));
      static_assert(sizeof d == 52);
      ::sendto(socket_, &d, sizeof d, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
  }

 private:
  int socket_ = -1;
  bool bound_ = false;
  std::uint32_t serial_ = 0;
};

class ServerHardening : public LoopbackFixture {
 protected:
  void SetUp() override {
    StartServer({});
    extra = [this] {
      for (auto& h : hostiles) h->Service();
    };
  }

  // A fresh player connects; the seconds it took (nothing when it did not get in at all).
  std::optional<double> FreshPlayerGetsIn(const std::function<void()>& duringEachRound = {}) {
    TestClient& c = AddClient();
    c.client.SetLocalName("Fresh");
    const auto start = Clock::now();
    c.client.Connect("127.0.0.1", server->port());
    const bool in = PumpUntil([&] {
      if (duringEachRound) duringEachRound();
      return c.heard.connected == 1;
    });
    if (!in) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  std::vector<std::unique_ptr<HostileClient>> hostiles;
};

TEST_F(ServerHardening, HalfOpenConnectsFromOneAddressLockNobodyOut) {
  ConnectFlooder flood("127.0.0.2");
  ASSERT_TRUE(flood.ok());
  // More spoofed connects than the server has peers, all at once.
  flood.Send(server->port(), 1100);
  PumpFor(50);
  const auto during = FreshPlayerGetsIn([&] { flood.Send(server->port(), 5); });
  ASSERT_TRUE(during) << "a fresh player was locked out during the attack";
  EXPECT_LT(*during, 1.0);
  const auto after = FreshPlayerGetsIn();
  ASSERT_TRUE(after);
  EXPECT_LT(*after, 1.0);
  // The kernel may drop some of a burst this size; every one that arrived beyond the
  // address's few was refused.
  EXPECT_GT(server->guardStats().connectsRefused, 300u);
  EXPECT_EQ(server->clientCount(), 2u);
}

TEST_F(ServerHardening, HandshakesThatNeverFinishAreResetWithinSeconds) {
  ConnectFlooder flood("127.0.0.3");
  ASSERT_TRUE(flood.ok());
  flood.Send(server->port(), 8);
  PumpFor(100);
  // The eight half-open slots are given back after the handshake limit (2 s).
  const auto deadline = Clock::now() + std::chrono::seconds(4);
  while (server->guardStats().halfOpenReset < 8 && Clock::now() < deadline) PumpFor(50);
  EXPECT_EQ(server->guardStats().halfOpenReset, 8u);
}

TEST_F(ServerHardening, OneAddressHoldsAFewConnectionsAndTheRestStayForEveryoneElse) {
  // Twenty connections from one other computer that say hello and then nothing.
  for (int i = 0; i < 20; ++i) hostiles.push_back(std::make_unique<HostileClient>(server->port(), "127.0.0.4"));
  PumpFor(300);
  int in = 0;
  for (auto& h : hostiles) {
    if (!h->connected) continue;
    ++in;
    h->Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Idle"});
  }
  PumpFor(100);
  EXPECT_EQ(in, net::ServerLimits{}.clientsPerAddress);
  EXPECT_EQ(server->clientCount(), std::size_t(in));
  const auto fresh = FreshPlayerGetsIn();
  ASSERT_TRUE(fresh);
  EXPECT_LT(*fresh, 1.0);
}

class IdleClients : public ServerHardening {
 protected:
  void SetUp() override {
    net::ServerConfig config;
    config.limits.idleSeconds = 0.5;
    StartServer(config);
    extra = [this] {
      for (auto& h : hostiles) h->Service();
    };
  }
};

TEST_F(IdleClients, ASilentClientOutsideARoomIsLetGoAndOneInARoomIsNot) {
  hostiles.push_back(std::make_unique<HostileClient>(server->port()));
  HostileClient& idle = *hostiles.back();
  ASSERT_TRUE(PumpUntil([&] { return idle.connected; }));
  idle.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Idle"});
  TestClient& ana = InNewRoom("Ana", "Court");
  ASSERT_TRUE(PumpUntil([&] { return idle.dropped; }, 20000));
  EXPECT_EQ(idle.dropReason, std::uint32_t(net::DisconnectReason::Idle));
  PumpFor(600);
  EXPECT_TRUE(ana.heard.failures.empty()) << "players in a room may be quiet between matches";
}

TEST_F(ServerHardening, AToggledRoomCostsTheLobbyAFewAnnouncementsNotOnePerToggle) {
  // Forty lobby clients from ten other computers, and one master toggling its room.
  std::vector<HostileClient*> lobby;
  for (int i = 0; i < 40; ++i) {
    const std::string from = "127.0.1." + std::to_string(1 + i / 4);
    hostiles.push_back(std::make_unique<HostileClient>(server->port(), from.c_str()));
    lobby.push_back(hostiles.back().get());
  }
  ASSERT_TRUE(PumpUntil([&] {
    for (HostileClient* h : lobby)
      if (!h->connected) return false;
    return true;
  }));
  for (HostileClient* h : lobby) {
    h->Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Watcher"});
    h->Send(msg::JoinLobby{});
  }
  hostiles.push_back(std::make_unique<HostileClient>(server->port(), "127.0.2.1"));
  HostileClient& toggler = *hostiles.back();
  ASSERT_TRUE(PumpUntil([&] { return toggler.connected; }));
  toggler.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Toggler"});
  toggler.Send(msg::CreateRoom{"Flicker", {true, true, 2}});
  ASSERT_TRUE(PumpUntil([&] { return toggler.Last<msg::JoinedRoom>() != nullptr; }));
  PumpFor(200);
  std::vector<std::size_t> before;
  for (HostileClient* h : lobby) before.push_back(h->received.size());

  // 380 toggles as fast as the loop goes (about 190 a second on an idle machine).
  const auto began = Clock::now();
  const auto end = began + std::chrono::seconds(8);
  int toggles = 0;
  for (; toggles < 380 && Clock::now() < end; ++toggles) {
    toggler.Send(msg::SetRoomOpen{toggles % 2 == 1});
    PumpFor(5);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  PumpFor(300);
  EXPECT_FALSE(toggler.dropped) << "toggling is no offence, it just stops counting";
  // The rate limit lets ten toggles through at once and one every two seconds after, and
  // each counted toggle is at most one announcement.
  const std::size_t allowed = 10 + std::size_t(seconds * 0.5) + 2;
  for (std::size_t i = 0; i < lobby.size(); ++i) {
    const std::size_t heard = lobby[i]->received.size() - before[i];
    EXPECT_LE(heard, allowed) << "lobby client " << i << " after " << toggles << " toggles";
    EXPECT_FALSE(lobby[i]->dropped);
  }
  EXPECT_EQ(toggles, 380);
}

TEST_F(ServerHardening, JoiningAndLeavingInALoopIsRateLimited) {
  TestClient& ana = InNewRoom("Ana", "Court", 2);
  (void)ana;
  hostiles.push_back(std::make_unique<HostileClient>(server->port()));
  HostileClient& h = *hostiles.back();
  ASSERT_TRUE(PumpUntil([&] { return h.connected; }));
  h.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "Loop"});
  int joined = 0, refused = 0;
  for (int i = 0; i < 40; ++i) {
    const std::size_t before = h.received.size();
    h.Send(msg::JoinRoom{"Court"});
    PumpUntil([&] { return h.received.size() > before; });
    if (h.Last<msg::JoinRoomFailed>() && std::holds_alternative<msg::JoinRoomFailed>(h.received.back())) {
      ++refused;
      EXPECT_EQ(h.Last<msg::JoinRoomFailed>()->code, net::RoomFailure::TooManyJoins);
    } else {
      ++joined;
    }
    h.Send(msg::LeaveRoom{});
    PumpFor(2);
  }
  EXPECT_LE(joined, 12);
  EXPECT_GE(refused, 28);
}

TEST_F(ServerHardening, OneLogLinePerConnection) {
  serverLog.clear();
  TestClient& ana = Connected("Ana");
  ana.client.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return server->clientCount() == 0; }));
  PumpFor(50);
  ASSERT_EQ(serverLog.size(), 1u);
  EXPECT_NE(serverLog[0].find("127.0.0.1"), std::string::npos) << serverLog[0];
  EXPECT_NE(serverLog[0].find("left"), std::string::npos) << serverLog[0];
}

TEST_F(ServerHardening, ARepeatedLogLineIsRateLimited) {
  ConnectFlooder flood("127.0.0.5");
  ASSERT_TRUE(flood.ok());
  serverLog.clear();
  flood.Send(server->port(), 1000);
  PumpFor(300);
  // One refusal line each for up to a hundred at once; the rest are counted, not written.
  const net::ConnectionGuardStats guard = server->guardStats();
  ASSERT_GT(guard.connectsRefused, 300u);
  EXPECT_LE(serverLog.size(), 110u);
  EXPECT_GE(guard.logLinesSkipped + serverLog.size(), guard.connectsRefused);
}

}  // namespace
}  // namespace rp::test
