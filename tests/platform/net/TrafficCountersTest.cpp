// Traffic counted on both ends over 127.0.0.1: what a client says it sent is what the server
// says it received from that client, and the other way round, message for message and byte
// for byte; a client's figures stay in the server's totals after it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/LoopbackFixture.h"

namespace rp::test {
namespace {

using net::Delivery;

class TrafficCounters : public LoopbackFixture {
 protected:
  // The server's and the client's counts agree both ways.
  bool Agree(TestClient& c) {
    const std::optional<net::TrafficCounters> s = server->clientTraffic(c.client.localId());
    const net::TrafficCounters mine = c.client.traffic();
    return s && s->messagesReceived == mine.messagesSent && s->bytesReceived == mine.bytesSent &&
           s->messagesSent == mine.messagesReceived && s->bytesSent == mine.bytesReceived;
  }
};

TEST_F(TrafficCounters, BothEndsCountTheSameMessagesAndBytes) {
  StartServer();
  TestClient& ana = InNewRoom("Ana", "Court");
  TestClient& bo = Connected("Bo");
  Join(bo, "Court");
  ASSERT_TRUE(PumpUntil([&] { return Agree(ana) && Agree(bo); })) << "the counts never met";

  const net::TrafficCounters anaBefore = *server->clientTraffic(ana.client.localId());
  const net::TrafficCounters boBefore = *server->clientTraffic(bo.client.localId());
  const std::vector<std::uint8_t> payload(100, 7);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(ana.client.SendRoomMessage(1, payload, Delivery::Reliable));
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 10 && Agree(ana) && Agree(bo); }));

  const net::TrafficCounters anaAfter = *server->clientTraffic(ana.client.localId());
  const net::TrafficCounters boAfter = *server->clientTraffic(bo.client.localId());
  EXPECT_EQ(anaAfter.messagesReceived - anaBefore.messagesReceived, 10u);
  EXPECT_GE(anaAfter.bytesReceived - anaBefore.bytesReceived, 10u * payload.size());
  EXPECT_EQ(boAfter.messagesSent - boBefore.messagesSent, 10u);
  EXPECT_GE(boAfter.bytesSent - boBefore.bytesSent, 10u * payload.size());
  EXPECT_EQ(boAfter.messagesReceived, boBefore.messagesReceived) << "Bo said nothing";

  // The transport's datagrams carry the messages and more.
  const net::TrafficCounters anaOwn = ana.client.traffic();
  EXPECT_GT(anaOwn.wireBytesSent, anaOwn.bytesSent);
  EXPECT_GT(bo.client.traffic().wireBytesReceived, bo.client.traffic().bytesReceived);
}

TEST_F(TrafficCounters, AClientGoneStaysInTheTotals) {
  StartServer();
  TestClient& ana = InNewRoom("Ana", "Court");
  const net::ClientId anaId = ana.client.localId();
  ASSERT_TRUE(PumpUntil([&] { return Agree(ana); }));
  const net::TrafficCounters counted = *server->clientTraffic(anaId);
  ana.client.Disconnect();
  ASSERT_TRUE(PumpUntil([&] { return server->clientCount() == 0; }));

  EXPECT_FALSE(server->clientTraffic(anaId));
  const net::ServerTraffic all = server->traffic();
  EXPECT_EQ(all.total.messagesReceived, counted.messagesReceived);
  EXPECT_EQ(all.total.bytesReceived, counted.bytesReceived);
  EXPECT_EQ(all.total.bytesSent, counted.bytesSent);
  EXPECT_GT(all.clientSeconds, 0.0);
  EXPECT_GE(all.total.wireBytesReceived, counted.bytesReceived);
  // The client's one line, written as it leaves, carries its traffic.
  const std::string who = "client " + std::to_string(anaId) + " from 127.0.0.1:";
  const std::string traffic = "; received " + std::to_string(counted.messagesReceived) + " messages";
  EXPECT_TRUE(std::any_of(serverLog.begin(), serverLog.end(), [&](const std::string& l) {
    return l.rfind(who, 0) == 0 && l.find(traffic) != std::string::npos;
  })) << "no traffic line in the log for client " << anaId;
}

}  // namespace
}  // namespace rp::test
