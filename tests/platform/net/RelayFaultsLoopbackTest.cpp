// The made-up loss and delay through the real server on 127.0.0.1: relayed messages come late,
// a share of the unreliable ones never comes, and every reliable one comes once and in order.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/LoopbackFixture.h"

namespace rp::test {
namespace {

using net::Delivery;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kReliableType = 1;
constexpr std::uint8_t kUnreliableType = 2;

class RelayFaultsLoopback : public LoopbackFixture {};

TEST_F(RelayFaultsLoopback, RelayedMessagesComeLateAndSomeUnreliableOnesNever) {
  net::ServerConfig config;
  // Half the unreliable messages are lost and the rest wait 150 ms; with zero jitter the delay has
  // a firm lower bound to test.
  config.faults = {50.0, 150, 0, 9};
  StartServer(config);
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  PumpFor(20);  // the room news settles before the clock starts

  const auto sent = Clock::now();
  for (int i = 0; i < 100; ++i) {
    const std::vector<std::uint8_t> n{std::uint8_t(i)};
    // Indexes 0, 5, ... 95 also go out reliably, which makes 20 reliable messages beside the 100
    // unreliable ones.
    if (i % 5 == 0) {
      ASSERT_TRUE(ana.client.SendRoomMessage(kReliableType, n, Delivery::Reliable));
    }
    ASSERT_TRUE(ana.client.SendRoomMessage(kUnreliableType, n, Delivery::Unreliable));
  }
  ASSERT_TRUE(PumpUntil([&] { return !bo.heard.messages.empty(); })) << "nothing came through";
  // The clock was read before the first send, so the time measured here includes the whole delay.
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(150)) << "the first message came before the delay";

  auto count = [&](std::uint8_t type) {
    int n = 0;
    for (const net::RoomMessage& m : bo.heard.messages) n += m.type == type;
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return count(kReliableType) == 20; }));
  PumpFor(50);  // the last unreliable ones

  std::vector<int> reliable, expected;
  for (const net::RoomMessage& m : bo.heard.messages)
    if (m.type == kReliableType) reliable.push_back(m.payload.at(0));
  for (int i = 0; i < 100; i += 5) expected.push_back(i);
  EXPECT_EQ(reliable, expected) << "every reliable message once and in order";

  const int unreliable = count(kUnreliableType);
  // With an even chance for each of 100 messages the expected count is 50 and the standard
  // deviation 5, so the bounds lie four deviations out.
  EXPECT_GE(unreliable, 30);
  EXPECT_LE(unreliable, 70);
  // A datagram lost on the wire would be in neither count, and the sum would fall short of 100.
  EXPECT_EQ(std::uint64_t(unreliable) + server->faultStats().lost, 100u) << "the server lost the others, not the wire";
  EXPECT_EQ(server->faultStats().delayed, 20u + std::uint64_t(unreliable)) << "everything that came was held";
}

TEST_F(RelayFaultsLoopback, AScenesLoadKeepsItsPlaceAmongTheMastersReliableMessages) {
  net::ServerConfig config;
  // Jitter as wide as the delay lets a message wait anywhere from 0 to 200 ms, so the order would
  // break if nothing kept it.
  config.faults = {0.0, 100, 100, 4};
  StartServer(config);
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  std::vector<std::size_t> heardBeforeLoad;
  bo.client.automaticallySyncScene = true;
  // Notes how many messages had arrived at the moment the load is carried out.
  bo.client.SetSceneLoader([&](int) { heardBeforeLoad.push_back(bo.heard.messages.size()); });

  for (int i = 0; i < 20; ++i) {
    // The load goes out after messages 0 to 9, so the loader must find exactly 10 heard. The
    // single entry expected below also proves that it ran once.
    if (i == 10) ana.client.LoadLevel(3);
    ASSERT_TRUE(ana.client.SendRoomMessage(kReliableType, std::vector<std::uint8_t>{std::uint8_t(i)}, Delivery::Reliable));
  }
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 20; }));
  EXPECT_EQ(heardBeforeLoad, std::vector<std::size_t>{10});
}

TEST_F(RelayFaultsLoopback, WithoutFaultsNothingIsHeldOrLost) {
  StartServer();
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  // Sent unreliably on purpose, since reliable messages would get through even with loss switched
  // on.
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(ana.client.SendRoomMessage(kUnreliableType, std::vector<std::uint8_t>{std::uint8_t(i)}, Delivery::Unreliable));
  EXPECT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 50; }));
  EXPECT_EQ(server->faultStats().lost + server->faultStats().delayed, 0u);
}

}  // namespace
}  // namespace rp::test
