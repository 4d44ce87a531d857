// Servers of one region meeting through a real Redis on 127.0.0.1: a room made on one is
// listed and joined through the other, a killed server drops out of the lists by itself, and
// Redis going away and coming back costs a running room nothing. Redis must start: a machine
// without it fails these tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/net/DirectoryRecords.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/net/RedisDirectory.h"
#include "support/GameProcess.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A port nobody uses on 127.0.0.1 right now, for UDP or TCP.
int FreePort(int type) {
  // Binding with sin_port left at zero makes the kernel pick an unused port, and getsockname reads
  // back which one. The type decides whether that port is a TCP one (SOCK_STREAM, for Redis) or a
  // UDP one (SOCK_DGRAM, for a game server). If either call fails the result is 0.
  const int s = ::socket(AF_INET, type, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int port = 0;
  // getsockname reads this as the buffer's size before it overwrites it, so it has to be set
  // first.
  socklen_t length = sizeof a;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// Gives each test its own Redis, then game servers and clients on demand. Entry i of ports belongs
// to entry i of servers, which is how tests pick the server a client talks to. Nothing runs in the
// background for the clients: they progress only inside WaitFor.
class Directory : public ::testing::Test {
 protected:
  void SetUp() override {
    // Chosen once here and not in StartRedis, so that a restarted Redis is found under the address
    // the servers were given on their command line.
    redisPort = FreePort(SOCK_STREAM);
    StartRedis();
  }

  void StartRedis() {
    redis = std::make_unique<GameProcess>(
        std::vector<std::string>{"--port", std::to_string(redisPort), "--bind", "127.0.0.1", "--save", "",
                                 "--appendonly", "no", "--protected-mode", "yes"},
        "/usr/bin/redis-server");
    ASSERT_TRUE(redis->started()) << "redis-server would not start (scripts/install-deps installs it)";
    // Servers are started right after this, so Redis has to be accepting connections by then. A
    // failed ASSERT leaves only this helper.
    ASSERT_TRUE(redis->WaitForOutput("Ready to accept connections", 10s)) << redis->output();
  }

  // A rallypoint-server of region "test" on the directory, with one room worker.
  GameProcess& StartServer() {
    const int port = FreePort(SOCK_DGRAM);
    // Held by pointer, so the returned reference stays good when a later StartServer grows the
    // vector.
    servers.push_back(std::make_unique<GameProcess>(
        std::vector<std::string>{"--bind", "127.0.0.1", "--port", std::to_string(port), "--workers", "1",
                                 "--worker-ports", "any", "--region", "test", "--directory",
                                 "redis://127.0.0.1:" + std::to_string(redisPort)},
        RP_SERVER_BINARY));
    GameProcess& s = *servers.back();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The port is recorded even after a failure, which keeps both vectors in step.
    EXPECT_TRUE(s.started());
    EXPECT_TRUE(s.WaitForOutput("port " + std::to_string(port), 10s)) << s.output();
    ports.push_back(port);
    return s;
  }

  // Connects a new client to the server on the given port and waits up to 5 s for it. Pass lobby
  // as true for a client whose room list the test will look at. The reference survives later
  // calls, since the vector holds pointers.
  TestClient& Client(const std::string& name, int port, bool lobby) {
    clients.push_back(std::make_unique<TestClient>());
    TestClient& c = *clients.back();
    c.client.SetLocalName(name);
    c.client.Connect("127.0.0.1", std::uint16_t(port));
    EXPECT_TRUE(WaitFor([&] { return c.heard.connected == 1; }, 5s)) << name << " did not connect";
    if (lobby) c.client.JoinLobby();
    return c;
  }

  // Services every client until done() holds or the time is up.
  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The clients are serviced in the waiting thread, all of them and not just the one waited for,
    // so both ends of an exchange move on. A round sleeps 1 ms to avoid spinning.
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      if (done()) return true;
      for (auto& c : clients) c->client.Service();
      std::this_thread::sleep_for(1ms);
    }
    // The last round may have serviced the very event waited for just as time ran out, so the
    // condition gets one more look.
    return done();
  }

  // The count must match exactly: a room of two with one player inside satisfies 1 but not 2. A
  // full room still has to be open and visible.
  static bool Lists(const TestClient& c, const std::string& room, int players) {
    const net::RoomInfo* r = c.heard.Latest(room);
    return r && r->playerCount == players && r->open && r->visible;
  }
  // A room counts as gone when there is no entry for it or when its entry shows zero players.
  static bool DoesNotList(const TestClient& c, const std::string& room) {
    const net::RoomInfo* r = c.heard.Latest(room);
    return !r || r->playerCount == 0;
  }

  // Counts messages instead of checking for any, so the same pair can be tried again later in a
  // test. A send the client refuses fails at once, without the 2 s wait.
  bool Reaches(TestClient& from, TestClient& to) {
    const std::size_t before = to.heard.messages.size();
    if (!from.client.SendRoomMessage(1, std::vector<std::uint8_t>{3}, net::Delivery::Reliable)) return false;
    return WaitFor([&] { return to.heard.messages.size() > before; }, 2s);
  }

  int redisPort = 0;
  std::unique_ptr<GameProcess> redis;
  std::vector<std::unique_ptr<GameProcess>> servers;
  std::vector<int> ports;
  // Declared last, so clients are destroyed before the servers, and the servers before Redis.
  std::vector<std::unique_ptr<TestClient>> clients;
};

TEST_F(Directory, ARoomMadeOnOneServerIsListedAndJoinedThroughTheOther) {
  StartServer();
  StartServer();
  TestClient& ana = Client("Ana", ports[0], false);
  ana.client.CreateRoom("Far Court", {true, true, 2});
  ASSERT_TRUE(WaitFor([&] { return ana.heard.joined == 1; }, 3s));
  TestClient& bo = Client("Bo", ports[1], true);
  ASSERT_TRUE(WaitFor([&] { return Lists(bo, "Far Court", 1); }, 5s)) << "the second server's list never showed it";
  bo.client.JoinRoom("Far Court");
  ASSERT_TRUE(WaitFor([&] { return bo.heard.joined == 1; }, 5s));
  EXPECT_EQ(bo.client.PlayerList().size(), 2u);
  // Bo's own list is complete once he has joined, but Ana has to hear of him first, hence the
  // wait.
  ASSERT_TRUE(WaitFor([&] { return ana.client.PlayerList().size() == 2; }, 2s));
  EXPECT_TRUE(Reaches(ana, bo));
  EXPECT_TRUE(Reaches(bo, ana));
  EXPECT_TRUE(ana.heard.failures.empty() && bo.heard.failures.empty());
  // A full room stays listed as full on both servers; a new name cannot take it.
  TestClient& cy = Client("Cy", ports[1], true);
  ASSERT_TRUE(WaitFor([&] { return Lists(cy, "Far Court", 2); }, 5s));
  // Cy is on the second server while the room lives on the first, so the refusal shows that names
  // are unique across both.
  cy.client.CreateRoom("Far Court", {true, true, 2});
  ASSERT_TRUE(WaitFor([&] { return !cy.heard.createFailures.empty(); }, 3s));
  EXPECT_EQ(cy.heard.createFailures.front(), net::RoomFailure::NameTaken);
}

TEST_F(Directory, AServerKilledDropsOutOfEveryListWithinTenSeconds) {
  GameProcess& doomed = StartServer();
  StartServer();
  TestClient& ana = Client("Ana", ports[0], false);
  ana.client.CreateRoom("Doomed", {true, true, 2});
  ASSERT_TRUE(WaitFor([&] { return ana.heard.joined == 1; }, 3s));
  TestClient& bo = Client("Bo", ports[1], true);
  ASSERT_TRUE(WaitFor([&] { return Lists(bo, "Doomed", 1); }, 5s));
  ::kill(doomed.pid(), SIGKILL);
  const auto killed = Clock::now();
  // The wait is longer than the limit checked next: a drop after 11 s passes here and then fails
  // the comparison with 10 s, which separates late from never.
  ASSERT_TRUE(WaitFor([&] { return DoesNotList(bo, "Doomed"); }, 12s));
  EXPECT_LT(Clock::now() - killed, 10s);
}

TEST_F(Directory, RedisGoingAwayAndComingBackCostsARunningRoomNothing) {
  StartServer();
  StartServer();
  TestClient& ana = Client("Ana", ports[0], false);
  ana.client.CreateRoom("Steady", {true, true, 2});
  ASSERT_TRUE(WaitFor([&] { return ana.heard.joined == 1; }, 3s));
  TestClient& bo = Client("Bo", ports[1], true);
  ASSERT_TRUE(WaitFor([&] { return Lists(bo, "Steady", 1); }, 5s));
  bo.client.JoinRoom("Steady");
  ASSERT_TRUE(WaitFor([&] { return bo.heard.joined == 1; }, 5s));
  TestClient& watcher = Client("Watcher", ports[1], true);
  ASSERT_TRUE(WaitFor([&] { return Lists(watcher, "Steady", 2); }, 5s));

  ::kill(redis->pid(), SIGKILL);
  // The old process must be gone before StartRedis binds the same port again.
  redis->WaitForExit(5s);
  // Without Redis the second server lists only its own rooms; the room plays on.
  ASSERT_TRUE(WaitFor([&] { return DoesNotList(watcher, "Steady"); }, 5s));
  // Ana and Bo entered through different servers, so this also covers a player who was sent over
  // from the other one.
  EXPECT_TRUE(Reaches(ana, bo));
  EXPECT_TRUE(Reaches(bo, ana));

  StartRedis();
  ASSERT_TRUE(WaitFor([&] { return Lists(watcher, "Steady", 2); }, 8s)) << "the list did not come back with Redis";
  EXPECT_TRUE(Reaches(ana, bo));
  EXPECT_TRUE(ana.heard.failures.empty() && bo.heard.failures.empty() && watcher.heard.failures.empty());
  EXPECT_TRUE(ana.heard.left.empty() && bo.heard.left.empty());
  // Each server said once that Redis was gone, and once that it was back.
  for (auto& s : servers) {
    s->WaitForOutput("is back", 2s);
    const std::string& out = s->output();
    std::size_t gone = 0;
    // Starting again one past each hit counts every occurrence, so a server repeating the notice
    // on each failed retry would give more than 1.
    for (std::size_t at = out.find("until it is back"); at != std::string::npos; at = out.find("until it is back", at + 1))
      ++gone;
    EXPECT_EQ(gone, 1u) << out;
  }
}

// The records other servers write are outside data: they are read only when they read whole.
TEST(DirectoryRecords, RecordsRoundTripAndAnythingElseIsRefused) {
  const net::ServerRecord server{"0123456789abcdef", "play.example.org", 7350, 8, 1200, 300};
  const net::Bytes bytes = net::EncodeServerRecord(server);
  ASSERT_TRUE(net::DecodeServerRecord(bytes));
  EXPECT_EQ(*net::DecodeServerRecord(bytes), server);
  // The second name goes beyond ASCII, so the round trip covers such bytes too.
  const std::vector<net::RoomInfo> rooms{{"Court", 1, 2, true, true}, {"Hall \xC3\xA9", 3, 4, true, true}};
  const net::Bytes list = net::EncodeRoomRecords(rooms);
  ASSERT_TRUE(net::DecodeRoomRecords(list));
  EXPECT_EQ(*net::DecodeRoomRecords(list), rooms);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(net::DecodeServerRecord(std::span(bytes.data(), cut))) << cut;
  // Every shorter prefix must fail, from zero bytes up. That includes a cut exactly between the
  // two rooms, which must not pass for a list of one.
  for (std::size_t cut = 0; cut < list.size(); ++cut)
    EXPECT_FALSE(net::DecodeRoomRecords(std::span(list.data(), cut))) << cut;

  struct Case {
    const char* what;
    std::vector<net::RoomInfo> rooms;
  };
  // Each row breaks one rule and keeps the other values acceptable, such as 3 players in 2 seats,
  // so a row that decodes points at the check that let it through.
  const Case refused[] = {
      {"more players than seats", {{"Court", 3, 2, true, true}}},
      {"an empty room", {{"Court", 0, 2, true, true}}},
      {"a name the rules refuse", {{std::string(40, 'r'), 1, 2, true, true}}},
      {"a control character", {{"Co\x01urt", 1, 2, true, true}}},
      {"a size the rules refuse", {{"Court", 1, 200, true, true}}},
  };
  for (const Case& c : refused) EXPECT_FALSE(net::DecodeRoomRecords(net::EncodeRoomRecords(c.rooms))) << c.what;
  net::ServerRecord noPort = server;
  noPort.port = 0;
  EXPECT_FALSE(net::DecodeServerRecord(net::EncodeServerRecord(noPort)));
  net::Bytes otherFormat = bytes;
  // The first byte carries the format number. The rest stays valid, so only that number can cause
  // the refusal.
  otherFormat[0] = net::kDirectoryFormat + 1;
  EXPECT_FALSE(net::DecodeServerRecord(otherFormat));
}

TEST(DirectoryRecords, RedisAddressesAreReadStrictly) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A missing port falls back to 6379, while 0 and 70000 lie outside the usable range of 1 to
  // 65535. In the refused rows host and port are fillers that are not compared.
  const Case cases[] = {
      {"redis://127.0.0.1:6380", true, "127.0.0.1", 6380},
      {"redis://cache.internal", true, "cache.internal", 6379},
      {"redis://cache:0", false, "", 0},
      {"redis://cache:70000", false, "", 0},
      {"redis://:6379", false, "", 0},
      {"http://cache:6379", false, "", 0},
      {"redis://ca che:6379", false, "", 0},
      {"redis://cache:63x9", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto a = net::ParseRedisUrl(c.text);
    EXPECT_EQ(a.has_value(), c.ok) << c.text;
    // A result that differs from the expected one is already reported above; this keeps an empty
    // one from being dereferenced.
    if (a && c.ok) {
      EXPECT_EQ(a->host, c.host);
      EXPECT_EQ(a->port, c.port);
    }
  }
}

}  // namespace
}  // namespace rp::test
