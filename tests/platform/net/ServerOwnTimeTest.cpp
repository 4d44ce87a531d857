// The server's own share of a message's way: how long it keeps each message between reading
// its datagram and handing what it caused to the kernel, the socket's wait before the read,
// how its round waits for traffic, and how far into its peer table the library looks.
#include <enet/enet.h>

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "platform/net/Histogram.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/net/PeerTableReach.h"

namespace rp::test {
namespace {

using net::Delivery;

constexpr std::array<double, 3> kBounds = {0.001, 0.01, 0.1};
using Histogram = net::BucketHistogram<kBounds>;

TEST(BucketHistogram, QuantileBoundIsTheBucketThatHoldsIt) {
  struct Case {
    const char* what;
    std::vector<double> samples;
    double q;
    double bound;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"no samples", {}, 0.99, 0.0},
      {"all in the first bucket", {0.0005, 0.001, 0.0}, 0.99, 0.001},
      {"a bound itself is inside its bucket", {0.01}, 1.0, 0.01},
      {"the median below, the slow tail above", {0.0005, 0.0005, 0.0005, 0.05}, 0.5, 0.001},
      {"the tail reaches the slow one", {0.0005, 0.0005, 0.0005, 0.05}, 0.99, 0.1},
      {"above the last bucket", {0.0005, 3.0}, 0.99, inf},
  };
  for (const Case& c : cases) {
    Histogram h;
    for (double s : c.samples) h.Add(s);
    EXPECT_EQ(h.QuantileBound(c.q), c.bound) << c.what;
    EXPECT_EQ(h.count, c.samples.size()) << c.what;
  }
  Histogram a, b;
  a.Add(0.0005);
  b.Add(0.05);
  b.Add(2.0);
  a.Merge(b);
  EXPECT_EQ(a.count, 3u);
  EXPECT_EQ(a.counts[0] + a.counts[1] + a.counts[2], 2u) << "the one above the last bucket is only in the count";
  EXPECT_DOUBLE_EQ(a.sum, 2.0505);
}

// A peer table in the states of `slots` ('B' a slot in use, '.' a free one), the library told
// to look `reach` slots in.
struct FakeTable {
  std::vector<ENetPeer> peers;
  ENetHost host{};
  FakeTable(const std::string& slots, std::size_t reach) : peers(slots.size()) {
    for (std::size_t i = 0; i < slots.size(); ++i)
      peers[i].state = slots[i] == 'B' ? ENET_PEER_STATE_CONNECTED : ENET_PEER_STATE_DISCONNECTED;
    host.peers = peers.data();
    host.peerCount = reach;
  }
};

TEST(PeerTableReach, CoversEverySlotInUseAndTheSlotANewPeerTakes) {
  struct Case {
    const char* slots;
    std::size_t reach;
    std::size_t afterTrim;
    std::size_t afterConnect;  // from the trimmed reach, once a connect comes
  };
  const Case cases[] = {
      {"BB.B..", 6, 4, 4},    // the new peer takes the gap at 2, already within reach
      {"BBBB..", 6, 4, 5},    // it takes slot 4: the reach grows to cover it
      {"BBBBBB", 6, 6, 6},    // a full table: nothing to reach for
      {"......", 6, 1, 1},    // an empty table still looks at one slot
      {"...B..", 6, 4, 4},    // a peer left alone high up stays within reach
      {"B.....", 1, 1, 2},    // a reach already short grows one slot at a time
  };
  for (const Case& c : cases) {
    FakeTable t(c.slots, c.reach);
    net::TrimPeerReach(&t.host);
    EXPECT_EQ(t.host.peerCount, c.afterTrim) << c.slots;
    net::ReachFirstFreeSlot(&t.host, t.peers.size());
    EXPECT_EQ(t.host.peerCount, c.afterConnect) << c.slots;
  }
}

class ServerOwnTime : public LoopbackFixture {
 protected:
  void SetUp() override {
    net::ServerConfig config;
    config.limits.clientsPerAddress = 64;  // every test client comes from 127.0.0.1
    StartServer(config);
  }
};

// Clients in the highest slots keep talking after those below them leave (the reach must not
// be trimmed past them), and the next players get in (it must grow to where they go).
TEST_F(ServerOwnTime, PlayersInHighSlotsKeepTalkingWhileOthersComeAndGo) {
  std::vector<TestClient*> early;
  for (int i = 0; i < 6; ++i) early.push_back(&Connected("Early" + std::to_string(i)));
  TestClient& ana = InNewRoom("Ana", "High");
  TestClient& bo = Connected("Bo");
  Join(bo, "High");
  for (TestClient* c : early) c->client.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return server->clientCount() == 2; }));
  PumpFor(50);
  const std::vector<std::uint8_t> hit{7};
  ASSERT_TRUE(ana.client.SendRoomMessage(3, hit, Delivery::Unreliable));
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 1; })) << "Bo's slot is beyond what the server looks at";
  for (int i = 0; i < 10; ++i) Connected("Late" + std::to_string(i));
  EXPECT_EQ(server->clientCount(), 12u);
  ASSERT_TRUE(bo.client.SendRoomMessage(4, hit, Delivery::Reliable));
  ASSERT_TRUE(PumpUntil([&] { return ana.heard.messages.size() == 1; }));
}

// Each relayed message counts once, from its own datagram's read: a second and a half of
// quiet before (only the transport's pings and acknowledgements) is no part of it.
TEST_F(ServerOwnTime, EachRelayCountsFromItsOwnDatagramsRead) {
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  PumpFor(1500);
  const net::RelayTiming before = server->relayTiming();
  const std::vector<std::uint8_t> hit{1, 2, 3};
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(ana.client.SendRoomMessage(5, hit, Delivery::Unreliable));
    ana.client.Service();
    server->Service(0);
  }
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 20; }));
  PumpFor(20);
  net::RelayTimeHistogram relays = server->relayTiming().residence;  // these 20 alone
  for (std::size_t i = 0; i < relays.counts.size(); ++i) relays.counts[i] -= before.residence.counts[i];
  relays.count -= before.residence.count;
  EXPECT_EQ(relays.count, 20u) << "one per relayed message";
  EXPECT_LE(relays.QuantileBound(1.0), 1.0) << "a relay counted from a read long before its own";
  const net::RelayTimeHistogram& waits = server->relayTiming().socketWait;
  EXPECT_GT(waits.count, before.socketWait.count) << "one datagram in " << net::kSocketWaitSampling << " is timed";
  EXPECT_LE(waits.QuantileBound(1.0), 1.0) << "the kernel's stamp is on the wrong clock";
}

// The round's wait: the whole timeout when nothing comes, over as soon as a datagram does.
TEST_F(ServerOwnTime, TheRoundWaitsForTrafficAndNoLonger) {
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  PumpFor(100);
  server->Service(0);  // what the clients sent last; they send nothing more until serviced
  using Clock = std::chrono::steady_clock;
  const auto quiet = Clock::now();
  server->Service(80);
  EXPECT_GE(Clock::now() - quiet, std::chrono::milliseconds(70)) << "nothing came, so the round waits its time";
  const std::vector<std::uint8_t> hit{9};
  ASSERT_TRUE(ana.client.SendRoomMessage(6, hit, Delivery::Unreliable));
  ana.client.Service();
  const auto busy = Clock::now();
  server->Service(3000);
  EXPECT_LT(Clock::now() - busy, std::chrono::milliseconds(1500)) << "the datagram ends the wait";
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 1; }));
}

}  // namespace
}  // namespace rp::test
