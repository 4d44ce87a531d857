// Names the wire cannot carry, or the server would refuse, are refused by the client itself
// with the reason a person can read, through the same notifications a server refusal comes
// by; nothing is sent and the connection stays up.
#include <gtest/gtest.h>

#include "platform/net/LoopbackFixture.h"

namespace rp::test {
namespace {

class ClientRefusals : public LoopbackFixture {
 protected:
  void SetUp() override { StartServer(); }
};

TEST_F(ClientRefusals, RoomNamesOutsideTheRulesAreRefusedWithTheirReason) {
  TestClient& ana = Connected("Ana", true);
  struct Case {
    std::string name;
    std::string says;  // the reason names this
  };
  const Case cases[] = {
      {std::string(256, 'r'), "room name"},       // wraps a one-byte length on the wire
      {std::string(33, 'r'), "room name"},        // one character over the rules
      {"bad\x01name", "room name"},
      {std::string("\xFF\xFE"), "room name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 40));
    const std::size_t sentBefore = ana.client.traffic().messagesSent;
    const std::size_t failuresBefore = ana.heard.roomFailureTexts.size();
    ana.client.CreateRoom(c.name, {true, true, 2});
    ana.client.JoinRoom(c.name);
    // Told at once, before any servicing: nothing went to the server.
    ASSERT_EQ(ana.heard.roomFailureTexts.size(), failuresBefore + 2);
    EXPECT_EQ(ana.client.traffic().messagesSent, sentBefore);
    EXPECT_EQ(ana.heard.createFailures.back(), net::RoomFailure::InvalidName);
    EXPECT_EQ(ana.heard.joinFailures.back(), net::RoomFailure::InvalidName);
    for (std::size_t i = failuresBefore; i < ana.heard.roomFailureTexts.size(); ++i)
      EXPECT_NE(ana.heard.roomFailureTexts[i].find(c.says), std::string::npos) << ana.heard.roomFailureTexts[i];
  }
  PumpFor(50);
  EXPECT_TRUE(ana.heard.failures.empty()) << "still connected";
  EXPECT_EQ(server->roomCount(), 0u);
  // The longest name the rules allow still goes through.
  ana.client.CreateRoom(std::string(32, 'r'), {true, true, 2});
  EXPECT_TRUE(PumpUntil([&] { return ana.heard.joined == 1; }));
}

TEST_F(ClientRefusals, APlayerNameOutsideTheRulesIsRefusedWithItsReason) {
  TestClient& ana = Connected("Ana");
  const std::size_t sentBefore = ana.client.traffic().messagesSent;
  ana.client.SetLocalName(std::string(300, 'n'));
  ASSERT_EQ(ana.heard.nameRefusals.size(), 1u);
  EXPECT_NE(ana.heard.nameRefusals[0].find("name"), std::string::npos) << ana.heard.nameRefusals[0];
  EXPECT_EQ(ana.client.traffic().messagesSent, sentBefore);
  EXPECT_EQ(ana.client.helloName(), "Ana") << "others keep seeing the name they had";
}

}  // namespace
}  // namespace rp::test
