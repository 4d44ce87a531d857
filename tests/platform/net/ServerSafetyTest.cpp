// A hostile client against the real server: whatever it sends, it can only act in its own
// room and under its own id, and breaking the protocol costs it the connection and nobody
// else anything.
#include <gtest/gtest.h>

#include "platform/net/HostileClient.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/net/NameRules.h"

namespace rp::test {
namespace {

using net::Bytes;
using net::DisconnectReason;
namespace msg = net::msg;

// Runs a server and its clients inside one test. Ordinary clients come from the base fixture,
// while the hostile ones live here and move forward through the hook that Start installs.
class ServerSafety : public LoopbackFixture {
 protected:
  void SetUp() override { Start({}); }
  // The hook captures this and walks hostiles on each call, so a client added later is serviced
  // without setting the hook again. A test that needs other limits resets the server and calls
  // Start a second time.
  void Start(net::ServerConfig config) {
    StartServer(std::move(config));
    extra = [this] {
      for (auto& h : hostiles) h->Service();
    };
  }

  // A hostile client that has finished the handshake as `name`.
  HostileClient& Hostile(const std::string& name = "Mallory") {
    // The vector holds pointers, so the returned reference stays valid when more hostile clients
    // are added. It ends with hostiles.clear().
    hostiles.push_back(std::make_unique<HostileClient>(server->port()));
    HostileClient& h = *hostiles.back();
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this helper
    // has to return a reference.
    EXPECT_TRUE(PumpUntil([&] { return h.connected; }));
    // An empty name leaves the client connected but not introduced, for tests that send their own
    // first message or none.
    if (!name.empty()) {
      h.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, name});
      EXPECT_TRUE(PumpUntil([&] { return h.Last<msg::Welcome>() != nullptr; }));
    }
    return h;
  }

  // Ana and Bo in a room of four, talking; the hostile one is let in when asked.
  void MeetInRoom(HostileClient* h = nullptr) {
    // Ana creates the room and so is its master, which the tests about the master's rights depend
    // on. Bo and the hostile client join as ordinary players.
    ana = &InNewRoom("Ana", "Court", 4);
    bo = &Connected("Bo");
    Join(*bo, "Court");
    if (h) {
      h->Send(msg::JoinRoom{"Court"});
      ASSERT_TRUE(PumpUntil([&] { return h->Last<msg::JoinedRoom>() != nullptr; }));
    }
  }

  // Ana and Bo still reach each other.
  void ExpectRoomStillWorks() {
    // Counting first lets this run after earlier traffic. The wait is for exactly one more
    // message, so a stray one reaching Bo in the meantime would make it fail.
    const std::size_t before = bo->heard.messages.size();
    ASSERT_TRUE(ana->client.SendRoomMessage(1, std::vector<std::uint8_t>{9}, net::Delivery::Reliable));
    EXPECT_TRUE(PumpUntil([&] { return bo->heard.messages.size() == before + 1; }));
    EXPECT_TRUE(ana->heard.failures.empty() && bo->heard.failures.empty());
  }

  std::vector<std::unique_ptr<HostileClient>> hostiles;
  // Null until MeetInRoom sets them. After clients.clear() both are stale until MeetInRoom runs
  // again.
  TestClient* ana = nullptr;
  TestClient* bo = nullptr;
};

TEST_F(ServerSafety, RoomNamesAndSizesOutsideTheRulesAreRefused) {
  HostileClient& h = Hostile();
  struct Case {
    std::string name;
    int size;
    net::RoomFailure expected;
  };
  // Each case breaks one rule: a name one character over 32, a control character, bytes that can't
  // occur in UTF-8, and sizes just outside 1 to 16.
  const Case cases[] = {
      {std::string(33, 'r'), 2, net::RoomFailure::InvalidName},
      {"bad\x01name", 2, net::RoomFailure::InvalidName},
      {"\xFF\xFE", 2, net::RoomFailure::InvalidName},
      {"zero", 0, net::RoomFailure::InvalidSize},
      {"seventeen", 17, net::RoomFailure::InvalidSize},
  };
  for (const Case& c : cases) {
    // Replies are counted before sending because a CreateRoomFailed from the previous case is
    // still there for Last to find. Only a new arrival shows that this case was answered.
    const std::size_t before = h.received.size();
    h.Send(msg::CreateRoom{c.name, {true, true, std::uint8_t(c.size)}});
    ASSERT_TRUE(PumpUntil([&] { return h.received.size() > before; })) << c.name;
    const auto* failed = h.Last<msg::CreateRoomFailed>();
    ASSERT_NE(failed, nullptr) << c.name;
    EXPECT_EQ(failed->code, c.expected) << c.name;
  }
  EXPECT_EQ(server->roomCount(), 0u) << "nothing made, nothing cut to fit";
  // The largest permitted name and size succeed, which places the limits exactly at 32 and 16. It
  // also shows that the five refusals didn't cost the client its connection.
  h.Send(msg::CreateRoom{std::string(32, 'r'), {true, true, 16}});
  EXPECT_TRUE(PumpUntil([&] { return h.Last<msg::JoinedRoom>() != nullptr; }));
}

TEST_F(ServerSafety, PlayerNamesOutsideTheRulesAreRefused) {
  HostileClient& longName = Hostile("");
  longName.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, std::string(25, 'n')});
  ASSERT_TRUE(PumpUntil([&] { return longName.dropped; }));
  EXPECT_EQ(longName.dropReason, std::uint32_t(DisconnectReason::InvalidName));

  // Unlike a bad name in the hello, a bad rename is answered with NameRefused and the connection
  // goes on. The room created next lists its only player, still under the old name.
  HostileClient& h = Hostile();
  h.Send(msg::SetName{"new\nline"});
  ASSERT_TRUE(PumpUntil([&] { return h.Last<msg::NameRefused>() != nullptr; }));
  h.Send(msg::CreateRoom{"Mine", {true, true, 2}});
  ASSERT_TRUE(PumpUntil([&] { return h.Last<msg::JoinedRoom>() != nullptr; }));
  EXPECT_EQ(h.Last<msg::JoinedRoom>()->players[0].name, "Mallory");
}

TEST_F(ServerSafety, OnlyTheMasterClosesTheRoomOrLoadsALevel) {
  HostileClient& h = Hostile();
  MeetInRoom(&h);
  std::vector<int> boLoads;
  // With scene syncing on and a loader set, a level load that the server passed on would show up
  // in boLoads.
  bo->client.automaticallySyncScene = true;
  bo->client.SetSceneLoader([&](int i) { boLoads.push_back(i); });
  h.Send(msg::SetRoomOpen{false});
  h.Send(msg::LoadLevel{3});
  // A refused request is expected to change nothing, so there is no event to wait for. Pumping for
  // a fixed time gives a wrong change the chance to appear.
  PumpFor(50);
  EXPECT_TRUE(boLoads.empty());
  EXPECT_TRUE(bo->client.currentRoom()->open);
  // Bo's copy of the room could be out of date, so a real join asks the server itself. Cy takes
  // the last of the four places, after Ana, Bo and the hostile client.
  TestClient& joiner = Connected("Cy");
  Join(joiner, "Court");
  EXPECT_TRUE(joiner.client.InRoom()) << "the room stayed open";
}

// The master's part moves only when the master gives it, and only to a player of its room;
// everyone in the room hears the change.
TEST_F(ServerSafety, OnlyTheMasterHandsOverTheMastersPartAndOnlyInsideItsRoom) {
  HostileClient& h = Hostile();
  MeetInRoom(&h);
  const net::ClientId hostileId = h.Last<msg::Welcome>()->you;
  TestClient& outsider = InNewRoom("Cy", "Other", 2);
  h.Send(msg::HandMaster{hostileId});                      // not the master
  ana->client.HandMasterTo(outsider.client.localId());     // in another room
  h.SendRaw(net::Encode(net::ClientMessage{msg::HandMaster{outsider.client.localId()}}));
  PumpFor(50);
  EXPECT_EQ(ana->client.currentRoom()->master, ana->client.localId());
  EXPECT_EQ(bo->client.currentRoom()->master, ana->client.localId());
  EXPECT_TRUE(outsider.client.IsMasterClient()) << "the other room keeps its master";

  // The handover that is allowed. Each client learns of it in its own time, so the three views are
  // waited for separately.
  ana->client.HandMasterTo(bo->client.localId());
  ASSERT_TRUE(PumpUntil([&] { return bo->client.IsMasterClient(); }));
  EXPECT_TRUE(PumpUntil([&] { return ana->client.currentRoom()->master == bo->client.localId(); }));
  EXPECT_TRUE(PumpUntil([&] {
    const auto* changed = h.Last<msg::MasterChanged>();
    return changed && changed->master == bo->client.localId();
  }));
  ASSERT_FALSE(bo->heard.masters.empty());
  EXPECT_EQ(bo->heard.masters.back().name, "Bo");
  // The former master may no longer close the room; the new one may.
  ana->client.SetRoomOpen(false);
  PumpFor(20);
  EXPECT_TRUE(bo->client.currentRoom()->open);
  // Bo's request closing the room shows that the right itself moved on the server, and that Ana's
  // identical request failed because of who sent it.
  bo->client.SetRoomOpen(false);
  EXPECT_TRUE(PumpUntil([&] { return !ana->client.currentRoom()->open; }));
}

TEST_F(ServerSafety, NoMessageReachesARoomFromOutsideIt) {
  MeetInRoom();
  HostileClient& h = Hostile();
  // Tries both forms of address, one player by id and then kNoClient for the whole room. The
  // sender never joined, so neither may arrive.
  h.Send(msg::SendToRoom{bo->client.localId(), 1, {1}});
  h.Send(msg::SendToRoom{net::kNoClient, 1, {1}});
  PumpFor(50);
  EXPECT_TRUE(bo->heard.messages.empty());
  EXPECT_TRUE(ana->heard.messages.empty());
}

TEST_F(ServerSafety, NobodyCanSpeakForAnother) {
  HostileClient& h = Hostile();
  MeetInRoom(&h);
  const net::ClientId hostileId = h.Last<msg::Welcome>()->you;
  // The relayed form is the server's alone; a client that sends it is dropped.
  h.Send(msg::SendToRoom{net::kNoClient, 7, {0xEE}});
  ASSERT_TRUE(PumpUntil([&] { return bo->heard.messages.size() == 1; }));
  EXPECT_EQ(bo->heard.messages[0].sender, hostileId);
  h.SendRaw(net::Encode(net::ServerMessage{msg::FromRoom{ana->client.localId(), 7, {0xEE}}}));
  ASSERT_TRUE(PumpUntil([&] { return h.dropped; }));
  EXPECT_EQ(bo->heard.messages.size(), 1u);
}

TEST_F(ServerSafety, GarbageCostsOnlyTheSendersConnection) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The cut message states a length of 4 but has two letters after it. The second hello is well
  // formed and only comes at the wrong time, so breaking the order counts as garbage too.
  const Case cases[] = {
      {"random bytes", {0x13, 0x37, 0xC0, 0xDE}},
      {"a cut message", {0x05, 0x04, 'C', 'o'}},
      {"a second hello", net::Encode(net::ClientMessage{msg::Hello{net::kProtocolMagic, net::kProtocolVersion, "X"}})},
      {"an empty datagram", {}},
  };
  for (const Case& c : cases) {
    // Every case costs the hostile client its connection, so each one starts with new clients.
    hostiles.clear();
    clients.clear();
    HostileClient& h = Hostile();
    MeetInRoom(&h);
    h.SendRaw(c.bytes);
    ASSERT_TRUE(PumpUntil([&] { return h.dropped; })) << c.what;
    EXPECT_EQ(h.dropReason, std::uint32_t(DisconnectReason::Garbage)) << c.what;
    ExpectRoomStillWorks();
    // Both leave, and the server gets time to handle it, so that the name "Court" is free when the
    // next case creates the room again.
    ana->client.LeaveRoom();
    bo->client.LeaveRoom();
    PumpFor(10);
  }
}

TEST_F(ServerSafety, NothingLargerThanOneDatagramGetsThrough) {
  HostileClient& h = Hostile();
  MeetInRoom(&h);
  // Bigger than one datagram: ENet would send it in fragments, and the server takes none.
  Bytes big = net::Encode(net::ClientMessage{msg::SendToRoom{net::kNoClient, 7, {}}});
  big.resize(3000, 0xAA);
  h.SendRaw(big);
  PumpFor(100);
  EXPECT_TRUE(bo->heard.messages.empty());
  ExpectRoomStillWorks();
}

TEST_F(ServerSafety, AMessageBeforeTheHelloIsGarbage) {
  HostileClient& h = Hostile("");
  h.Send(msg::JoinLobby{});
  ASSERT_TRUE(PumpUntil([&] { return h.dropped; }));
  EXPECT_EQ(h.dropReason, std::uint32_t(DisconnectReason::Garbage));
}

TEST_F(ServerSafety, AFlooderIsDroppedAndTheRoomCarriesOn) {
  HostileClient& h = Hostile();
  MeetInRoom(&h);
  for (int i = 0; i < 1000 && !h.dropped; ++i) {
    // Addressed to Ana alone, so late flood messages can't disturb the count of Bo's messages that
    // ExpectRoomStillWorks relies on. Servicing every 50 sends delivers them in bursts and lets
    // the loop notice the drop early.
    h.Send(msg::SendToRoom{ana->client.localId(), 1, {0}}, false);
    if (i % 50 == 0) ServiceAll();
  }
  ASSERT_TRUE(PumpUntil([&] { return h.dropped; }));
  EXPECT_EQ(h.dropReason, std::uint32_t(DisconnectReason::Flooding));
  EXPECT_LT(ana->heard.messages.size(), 1000u);
  ExpectRoomStillWorks();
  // The room held three, so a count of two means the dropped client was also taken out of it.
  EXPECT_EQ(bo->client.PlayerList().size(), 2u);
}

TEST_F(ServerSafety, AnOldClientIsToldToUpdate) {
  HostileClient& old = Hostile("");
  // The subtraction yields an int, which braces would refuse to narrow, hence the cast.
  old.Send(msg::Hello{net::kProtocolMagic, std::uint16_t(net::kProtocolVersion - 1), "Old"});
  ASSERT_TRUE(PumpUntil([&] { return old.dropped; }));
  EXPECT_EQ(old.dropReason, std::uint32_t(DisconnectReason::VersionMismatch));
  // The refusal has to arrive before the disconnect, since the drop reason is only a number and
  // can't carry the text or the server's version.
  const auto* refused = old.Last<msg::Refused>();
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(refused->text.find("Update the game"), std::string::npos) << refused->text;
  EXPECT_EQ(refused->serverVersion, net::kProtocolVersion);
}

TEST_F(ServerSafety, SilentConnectionsAreDropped) {
  hostiles.clear();
  // SetUp has already started a server with default limits. It has to go before one with a 0.1
  // second handshake limit takes its place.
  server.reset();
  net::ServerConfig config;
  config.limits.handshakeSeconds = 0.1;
  Start(config);
  HostileClient& h = Hostile("");
  ASSERT_TRUE(PumpUntil([&] { return h.dropped; }));
  EXPECT_EQ(h.dropReason, std::uint32_t(DisconnectReason::HandshakeTimeout));
}

TEST_F(ServerSafety, AFullServerSaysSo) {
  server.reset();
  net::ServerConfig config;
  config.limits.maxClients = 2;
  Start(config);
  Connected("One");
  Connected("Two");
  // Connects by hand, because this client is expected to be turned away and the test needs the
  // failure it reports.
  TestClient& third = AddClient();
  third.client.Connect("127.0.0.1", server->port());
  ASSERT_TRUE(PumpUntil([&] { return !third.heard.failures.empty(); }));
  EXPECT_EQ(third.heard.failures[0], "The server is full. Try again later.");
  EXPECT_EQ(server->clientCount(), 2u);
}

TEST_F(ServerSafety, RoomsPerClientAreLimited) {
  server.reset();
  net::ServerConfig config;
  config.limits.roomsPerClientPerMinute = 3;
  Start(config);
  HostileClient& h = Hostile();
  for (int i = 0; i < 3; ++i) {
    h.Send(msg::CreateRoom{"R" + std::to_string(i), {true, true, 2}});
    // Leaving after each creation means the client holds no room when it asks for the fourth, so
    // what is limited is rooms created, not rooms held.
    h.Send(msg::LeaveRoom{});
  }
  h.Send(msg::CreateRoom{"R3", {true, true, 2}});
  ASSERT_TRUE(PumpUntil([&] { return h.Last<msg::CreateRoomFailed>() != nullptr; }));
  EXPECT_EQ(h.Last<msg::CreateRoomFailed>()->code, net::RoomFailure::TooManyRooms);
  // Using the refused name again also shows that the failed request left no room called "R3"
  // behind.
  TestClient& other = InNewRoom("Other", "R3");
  EXPECT_TRUE(other.client.InRoom()) << "the limit is per client";
}

}  // namespace
}  // namespace rp::test
