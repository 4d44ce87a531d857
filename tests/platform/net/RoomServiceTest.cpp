// The rooms service end to end over 127.0.0.1: a real server and several real clients.
#include <gtest/gtest.h>

#include "platform/net/WireFormat.h"
#include "platform/net/Messages.h"
#include "platform/net/ServerThread.h"
#include "platform/net/LoopbackFixture.h"


namespace rp::test {
namespace {

using net::Delivery;
using net::RoomInfo;

// Tests that run server and clients together on the test's own thread. Nothing moves until a
// helper pumps, so a request made on a client needs a PumpUntil or PumpFor before its effect can
// be checked.
class RoomService : public LoopbackFixture {
 protected:
  void SetUp() override {
    net::ServerConfig config;
    config.region = "eu";
    // A failed assertion in StartServer counts as a fatal failure of SetUp, and GoogleTest then
    // skips the test body, so tests may use server without checking it.
    StartServer(config);
  }

  // `player` connected and asking for `room`, the answer not yet waited for.
  TestClient& Creating(const std::string& player, const std::string& room, net::RoomOptions options = {}) {
    // Returning before the answer lets a test wait for a refusal, or have two creations pending at
    // once. InNewRoom would instead report a failure when no join follows.
    TestClient& c = Connected(player);
    c.client.CreateRoom(room, options);
    return c;
  }
  // `player` connected and in `room`.
  TestClient& Joined(const std::string& player, const std::string& room) {
    TestClient& c = Connected(player);
    Join(c, room);
    return c;
  }

  // Ana's room "Court" for three, which Bo and then Cy joined.
  struct CourtOfThree {
    // The references stay valid as more clients are added, because the fixture keeps each client
    // behind its own unique_ptr.
    TestClient& ana;
    TestClient& bo;
    TestClient& cy;
  };
  CourtOfThree AnaBoAndCyInCourt() {
    TestClient& ana = InNewRoom("Ana", "Court", 3);
    TestClient& bo = Joined("Bo", "Court");
    // Returns once Cy has heard of his own join. Ana and Bo may not have heard of it yet, so tests
    // that read their player lists must pump first.
    return {ana, bo, Joined("Cy", "Court")};
  }
};

TEST_F(RoomService, ConnectingGivesTheRegionAndAnId) {
  TestClient& a = Connected("Ana");
  EXPECT_EQ(a.client.CloudRegion(), "eu");
  EXPECT_NE(a.client.localId(), net::kNoClient);
  EXPECT_EQ(a.client.state(), net::ClientState::ConnectedToMaster);
}

TEST_F(RoomService, LobbySeesRoomsComeChangeAndGo) {
  TestClient& watcher = Connected("Watcher", true);
  TestClient& ana = InNewRoom("Ana", "Court 1");
  // Latest is called anew in every check, since each update is recorded as a separate list and an
  // older pointer would keep showing the old state.
  ASSERT_TRUE(PumpUntil([&] { return watcher.heard.Latest("Court 1"); }));
  EXPECT_EQ(*watcher.heard.Latest("Court 1"), (RoomInfo{"Court 1", 1, 2, true, true}));

  TestClient& bo = Joined("Bo", "Court 1");
  ASSERT_TRUE(PumpUntil([&] { return watcher.heard.Latest("Court 1")->playerCount == 2; }));

  ana.client.SetRoomOpen(false);
  ASSERT_TRUE(PumpUntil([&] { return !watcher.heard.Latest("Court 1")->open; }));
  EXPECT_TRUE(PumpUntil([&] { return !bo.client.currentRoom()->open; })) << "the others see the room closed";

  ana.client.LeaveRoom();
  bo.client.LeaveRoom();
  // The lobby learns that a room is gone from an update with a player count of 0, so the watcher
  // still finds an entry for it.
  ASSERT_TRUE(PumpUntil([&] { return watcher.heard.Latest("Court 1")->playerCount == 0; }));
  EXPECT_EQ(server->roomCount(), 0u);

  // A lobby joined afterwards hears of no room at all.
  TestClient& late = Connected("Late", true);
  // Gives an unwanted update 20 ms to arrive, as the check below would hold at once without it.
  PumpFor(20);
  EXPECT_TRUE(late.heard.roomUpdates.empty());
}

TEST_F(RoomService, JoiningTheLobbyListsVisibleRoomsOnly) {
  TestClient& shown = Creating("Shown", "Shown");
  // The first option is what keeps this room out of the lobby's list; it is open and has space for
  // two.
  TestClient& hidden = Creating("Hidden", "Hidden", {false, true, 2});
  ASSERT_TRUE(PumpUntil([&] { return shown.heard.joined == 1 && hidden.heard.joined == 1; }));
  TestClient& looking = Connected("Looking", true);
  ASSERT_TRUE(PumpUntil([&] { return looking.heard.Latest("Shown"); }));
  // The visible room is already listed, so the extra time is there to catch a late update that
  // names the hidden one.
  PumpFor(20);
  EXPECT_EQ(looking.heard.Latest("Hidden"), nullptr);
  Join(looking, "Hidden");  // known by name, it can still be joined
  EXPECT_EQ(looking.client.currentRoom()->name, "Hidden");
}

TEST_F(RoomService, RoomFailuresCarryTheirCode) {
  // A room of one is full as soon as Ana is in it, which sets up the Full refusal further down.
  TestClient& ana = InNewRoom("Ana", "Court 1", 1);
  TestClient& bo = Creating("Bo", "Court 1");
  ASSERT_TRUE(PumpUntil([&] { return !bo.heard.createFailures.empty(); }));
  EXPECT_EQ(bo.heard.createFailures.back(), net::RoomFailure::NameTaken);
  EXPECT_FALSE(bo.client.InRoom());

  bo.client.JoinRoom("Court 1");  // room of one, already full
  bo.client.JoinRoom("Nowhere");
  // Both requests were made without waiting in between, so the two answers are told apart by their
  // order: the full room first, then the unknown one.
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.joinFailures.size() == 2; }));
  EXPECT_EQ(bo.heard.joinFailures[0], net::RoomFailure::Full);
  EXPECT_EQ(bo.heard.joinFailures[1], net::RoomFailure::NotFound);

  // Ana is still in Court 1, so the free name does not help her: a client has to leave its room
  // before it creates another.
  ana.client.CreateRoom("Second", {true, true, 2});
  ASSERT_TRUE(PumpUntil([&] { return !ana.heard.createFailures.empty(); }));
  EXPECT_EQ(ana.heard.createFailures.back(), net::RoomFailure::AlreadyInRoom);
}

TEST_F(RoomService, UnnamedRoomsGetAFreeName) {
  TestClient& a = Creating("A", "Room 1");
  // An empty name asks the server to choose one. Connecting B also services A, so A's request for
  // "Room 1" is under way before B makes this one.
  TestClient& b = Creating("B", "");
  ASSERT_TRUE(PumpUntil([&] { return a.heard.joined == 1 && b.heard.joined == 1; }));
  // "Room 1" is taken, so the next number is used.
  EXPECT_EQ(b.client.currentRoom()->name, "Room 2");
}

TEST_F(RoomService, PlayersInJoinOrderAndTheMasterPassesOn) {
  const CourtOfThree court = AnaBoAndCyInCourt();
  TestClient &ana = court.ana, &bo = court.bo, &cy = court.cy;
  // Ana's list may lag behind Cy's join, so the wait is for her to know all three.
  ASSERT_TRUE(PumpUntil([&] { return ana.client.PlayerList().size() == 3; }));
  for (TestClient* c : {&ana, &bo, &cy}) {
    std::vector<std::string> names;
    for (const auto& p : c->client.PlayerList()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bo", "Cy"}));
  }
  EXPECT_TRUE(ana.client.IsMasterClient());
  EXPECT_FALSE(bo.client.IsMasterClient());
  EXPECT_FALSE(cy.client.IsMasterClient());

  ana.client.LeaveRoom();
  // Waits for both remaining players, as each hears of the departure through a connection of its
  // own.
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.left.size() == 1 && cy.heard.left.size() == 1; }));
  EXPECT_EQ(bo.heard.left[0].name, "Ana");
  EXPECT_TRUE(bo.client.IsMasterClient()) << "the longest-staying player takes over";
  EXPECT_FALSE(cy.client.IsMasterClient());
  // Exactly one switch must be announced, from Ana to Bo.
  ASSERT_EQ(cy.heard.masters.size(), 1u);
  EXPECT_EQ(cy.heard.masters[0].name, "Bo");

  // A dropped connection counts as leaving.
  bo.client.Disconnect();
  // Bo leaves no room explicitly here. Cy becoming master shows that the server noticed the lost
  // connection and removed him.
  ASSERT_TRUE(PumpUntil([&] { return cy.client.IsMasterClient(); }));
  EXPECT_EQ(cy.client.PlayerList().size(), 1u);
}

TEST_F(RoomService, RoomMessagesAreStampedWithTheirSender) {
  const CourtOfThree court = AnaBoAndCyInCourt();
  TestClient &ana = court.ana, &bo = court.bo, &cy = court.cy;
  TestClient& outsider = InNewRoom("Outsider", "Elsewhere");

  const std::vector<std::uint8_t> hit{1, 2, 3, 4};
  ASSERT_TRUE(ana.client.SendRoomMessage(10, hit, Delivery::Reliable));
  // The last argument names a single receiver. The call above leaves it out and reaches everyone
  // else in the room.
  ASSERT_TRUE(ana.client.SendRoomMessage(11, hit, Delivery::Unreliable, cy.client.localId()));
  ASSERT_TRUE(PumpUntil([&] { return bo.heard.messages.size() == 1 && cy.heard.messages.size() == 2; }));
  // The counts are already right at this point, so the extra 20 ms are what could expose an echo,
  // a leak or a second copy.
  PumpFor(20);
  EXPECT_EQ(bo.heard.messages.size(), 1u) << "a message for Cy alone";
  EXPECT_TRUE(ana.heard.messages.empty()) << "no echo to the sender";
  EXPECT_TRUE(outsider.heard.messages.empty()) << "nothing leaks to another room";
  const net::RoomMessage& first = bo.heard.messages[0];
  EXPECT_EQ(first.sender, ana.client.localId());
  EXPECT_EQ(first.type, 10);
  EXPECT_EQ(first.payload, hit);
  EXPECT_EQ(first.delivery, Delivery::Reliable);
  EXPECT_EQ(cy.heard.messages[1].type, 11);
  EXPECT_EQ(cy.heard.messages[1].delivery, Delivery::Unreliable);

  // One byte over the limit is refused by the return value on the sending side, with no need to
  // pump.
  EXPECT_FALSE(ana.client.SendRoomMessage(1, std::vector<std::uint8_t>(net::kMaxRoomPayload + 1), Delivery::Reliable));
}

TEST_F(RoomService, MasterLoadsTheLevelForClientsThatSyncScenes) {
  const CourtOfThree court = AnaBoAndCyInCourt();
  TestClient &ana = court.ana, &bo = court.bo, &cy = court.cy;
  std::vector<int> anaLoads, boLoads, cyLoads;
  // The loaders just record the index, so each list shows how often and with which level its
  // client was told to load.
  ana.client.SetSceneLoader([&](int i) { anaLoads.push_back(i); });
  bo.client.SetSceneLoader([&](int i) { boLoads.push_back(i); });
  cy.client.SetSceneLoader([&](int i) { cyLoads.push_back(i); });
  // Cy's setting is left at its default, which the last check expects to be off.
  ana.client.automaticallySyncScene = bo.client.automaticallySyncScene = true;

  bo.client.LoadLevel(5);  // not the master: nothing happens anywhere
  ana.client.LoadLevel(3);
  ASSERT_TRUE(PumpUntil([&] { return !boLoads.empty(); }));
  PumpFor(20);
  // One entry of 3 means the master's own loader ran once, and that Bo's attempt with level 5
  // reached nobody.
  EXPECT_EQ(anaLoads, std::vector<int>{3});
  EXPECT_EQ(boLoads, std::vector<int>{3});
  EXPECT_TRUE(cyLoads.empty()) << "scene sync is off on Cy";
}

TEST_F(RoomService, NamesTheServerRefusesAreNotSent) {
  TestClient& ana = Connected("Ana");
  ana.client.SetLocalName(std::string(30, 'x'));
  InNewRoom("Bo", "Court");
  Join(ana, "Court");
  // Index 1 is Ana, because the list is in join order and Bo made the room.
  EXPECT_EQ(ana.client.PlayerList()[1].name, "Ana") << "the server kept the last good name";
  ana.client.SetLocalName("Anna");
  ana.client.LeaveRoom();
  // Lets the departure go through before the next join is asked for.
  PumpFor(10);
  Join(ana, "Court");
  EXPECT_EQ(ana.client.PlayerList()[1].name, "Anna");
}

TEST_F(RoomService, NoServerMeansAFailureInTime) {
  TestClient& lonely = AddClient();
  // 300 ms fits well inside PumpUntil, whose 4000 rounds of at least 0.2 ms take 0.8 s or more and
  // which stops after two seconds.
  lonely.client.connectTimeoutMs = 300;
  lonely.client.Connect("127.0.0.1", 1);  // nobody listens on port 1
  ASSERT_TRUE(PumpUntil([&] { return !lonely.heard.failures.empty(); }));
  EXPECT_EQ(lonely.heard.failures[0], "Could not reach 127.0.0.1:1.");
  EXPECT_EQ(lonely.client.state(), net::ClientState::Disconnected);
}

TEST_F(RoomService, ClientsHearTheServerGoAway) {
  TestClient& ana = InNewRoom("Ana", "Court");
  server->Shutdown();
  // ServiceAll goes on servicing the server object after Shutdown, and the client learns of the
  // end through its failure callback, which carries the reason.
  ASSERT_TRUE(PumpUntil([&] { return !ana.heard.failures.empty(); }));
  EXPECT_EQ(ana.heard.failures[0], "The server was shut down.");
  EXPECT_FALSE(ana.client.InRoom());
}

// Works without the fixture, because here the server must run on a thread of its own: the loop
// below services the client and nothing else.
TEST(HostedServer, AThreadServesWhileTheCallerIsBusy) {
  net::RoomServerOptions options;
  options.bindAddress = "127.0.0.1";
  options.port = 0;
  std::string error;
  auto hosted = net::ServerThread::Start(options, &error);
  ASSERT_TRUE(hosted) << error;
  net::NetClient client;
  RecordingListener heard;
  client.AddListener(&heard);
  client.SetLocalName("Host");
  client.Connect("127.0.0.1", hosted->port());
  // 400 rounds of 5 ms give the connection at least two seconds.
  for (int i = 0; i < 400 && heard.connected == 0; ++i) {
    client.Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(heard.connected, 1);
  // Locals are destroyed in reverse order, so heard goes before client. Removing it here keeps the
  // client from holding a pointer to a dead listener.
  client.RemoveListener(&heard);
}

}  // namespace
}  // namespace rp::test
