// The rooms service on several workers: rooms spread over them, a room's players meet on its
// worker, lists in the lobby cover every worker, and a worker that drops a flooder leaves the
// other workers' rooms alone. The seat tickets the lobby hands out are outside data too.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/net/HostileClient.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/net/RoomService.h"

namespace rp::test {
namespace {

namespace msg = net::msg;

class RoomWorkers : public LoopbackFixture {
 protected:
  void SetUp() override { StartService(3); }

  void StartService(int workers, net::ServerConfig config = {}) {
    net::RoomServiceOptions options;
    options.lobby.bindAddress = "127.0.0.1";
    options.lobby.port = 0;
    options.lobby.config = std::move(config);
    options.lobby.config.limits.clientsPerAddress = 64;
    options.workers = workers;
    std::string error;
    service = net::RoomService::Start(options, &error);
    ASSERT_TRUE(service) << error;
    lobbyPort = service->port();
    extra = [this] {
      service->Service(0);
      for (auto& h : hostiles) h->Service();
    };
  }

  void TearDown() override {
    clients.clear();
    hostiles.clear();
    if (service) service->Shutdown();
  }

  TestClient& ConnectedToLobby(const std::string& name, bool lobby = false) {
    TestClient& c = AddClient();
    c.client.SetLocalName(name);
    c.client.Connect("127.0.0.1", lobbyPort);
    EXPECT_TRUE(PumpUntil([&] { return c.heard.connected == 1; })) << name << " did not connect";
    if (lobby) c.client.JoinLobby();
    return c;
  }

  TestClient& Maker(const std::string& player, const std::string& room, int size = 2) {
    TestClient& c = ConnectedToLobby(player);
    c.client.CreateRoom(room, {true, true, std::uint8_t(size)});
    EXPECT_TRUE(PumpUntil([&] { return c.heard.joined == 1; })) << player << " did not get into " << room;
    return c;
  }

  void JoinThroughLobby(TestClient& c, const std::string& room) {
    const int before = c.heard.joined;
    // The lobby lists a room once its worker has reported it.
    c.client.JoinLobby();
    ASSERT_TRUE(PumpUntil([&] { return c.heard.Latest(room) != nullptr; })) << room << " never listed";
    c.client.JoinRoom(room);
    EXPECT_TRUE(PumpUntil([&] { return c.heard.joined == before + 1; })) << "no join of " << room;
  }

  bool Reaches(TestClient& from, TestClient& to) {
    const std::size_t before = to.heard.messages.size();
    if (!from.client.SendRoomMessage(1, std::vector<std::uint8_t>{7}, net::Delivery::Reliable)) return false;
    return PumpUntil([&] { return to.heard.messages.size() > before; }) &&
           to.heard.messages.back().sender == from.client.localId();
  }

  // Raw clients through the lobby to a worker: what the real client does, by hand.
  HostileClient& Raw(std::uint16_t port, const std::string& name) {
    hostiles.push_back(std::make_unique<HostileClient>(port));
    HostileClient& h = *hostiles.back();
    EXPECT_TRUE(PumpUntil([&] { return h.connected; }));
    h.Send(msg::Hello{net::kProtocolMagic, net::kProtocolVersion, name});
    EXPECT_TRUE(PumpUntil([&] { return h.Last<msg::Welcome>() != nullptr; }));
    return h;
  }

  std::unique_ptr<net::RoomService> service;
  std::uint16_t lobbyPort = 0;
  std::vector<std::unique_ptr<HostileClient>> hostiles;
};

TEST_F(RoomWorkers, RoomsSpreadOverWorkersAndEachRoomsPlayersMeetOnItsWorker) {
  constexpr int kRooms = 6;
  std::vector<TestClient*> makers, joiners;
  for (int i = 0; i < kRooms; ++i) makers.push_back(&Maker("Maker" + std::to_string(i), "Court " + std::to_string(i)));
  for (int i = 0; i < kRooms; ++i) {
    joiners.push_back(&ConnectedToLobby("Joiner" + std::to_string(i)));
    JoinThroughLobby(*joiners.back(), "Court " + std::to_string(i));
  }
  for (int i = 0; i < kRooms; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(joiners[i]->client.PlayerList().size(), 2u);
    EXPECT_TRUE(Reaches(*makers[i], *joiners[i]));
    EXPECT_TRUE(Reaches(*joiners[i], *makers[i]));
    EXPECT_TRUE(makers[i]->client.IsMasterClient());
    EXPECT_FALSE(joiners[i]->client.IsMasterClient());
  }
  // Six rooms of two over three workers: two rooms and four clients on each.
  ASSERT_TRUE(PumpUntil([&] {
    for (const net::WorkerStatus& w : service->workers())
      if (w.rooms != 2 || w.clients != 4) return false;
    return true;
  }));
  std::set<std::uint16_t> ports;
  for (const net::WorkerStatus& w : service->workers()) ports.insert(w.port);
  EXPECT_EQ(ports.size(), 3u);
  EXPECT_FALSE(ports.count(lobbyPort));

  // A lobby on the lobby's port lists every worker's rooms, full ones as full.
  TestClient& watcher = ConnectedToLobby("Watcher", true);
  ASSERT_TRUE(PumpUntil([&] {
    for (int i = 0; i < kRooms; ++i) {
      const net::RoomInfo* r = watcher.heard.Latest("Court " + std::to_string(i));
      if (!r || r->playerCount != 2) return false;
    }
    return true;
  }));
}

TEST_F(RoomWorkers, LeavingAWorkersRoomGoesBackToTheLobbyAndTheMasterPassesOn) {
  TestClient& ana = Maker("Ana", "Court");
  TestClient& bo = ConnectedToLobby("Bo");
  JoinThroughLobby(bo, "Court");
  ana.client.LeaveRoom();
  ASSERT_TRUE(PumpUntil([&] { return bo.client.IsMasterClient(); }));
  EXPECT_EQ(bo.heard.masters.size(), 1u);
  EXPECT_EQ(bo.client.PlayerList().size(), 1u);

  // Ana is back in the lobby, sees the room with one player, and can make another room.
  ana.client.JoinLobby();
  ASSERT_TRUE(PumpUntil([&] {
    const net::RoomInfo* r = ana.heard.Latest("Court");
    return r && r->playerCount == 1;
  }));
  ana.client.CreateRoom("Second", {true, true, 2});
  EXPECT_TRUE(PumpUntil([&] { return ana.heard.joined == 2; }));
  EXPECT_TRUE(ana.heard.failures.empty());
  EXPECT_EQ(ana.heard.connected, 1) << "the moves are out of sight: one connection as the person sees it";

  // A name held on one worker cannot be made again through the lobby.
  TestClient& cy = ConnectedToLobby("Cy");
  cy.client.CreateRoom("Court", {true, true, 2});
  ASSERT_TRUE(PumpUntil([&] { return !cy.heard.createFailures.empty(); }));
  EXPECT_EQ(cy.heard.createFailures.front(), net::RoomFailure::NameTaken);
}

TEST_F(RoomWorkers, SeatsAreClaimedOnlyWithTheLobbysTicketAndOnlyOnce) {
  HostileClient& maker = Raw(lobbyPort, "Mallory");
  maker.Send(msg::CreateRoom{"Den", {true, true, 2}});
  ASSERT_TRUE(PumpUntil([&] { return maker.Last<msg::MoveToServer>() != nullptr; }));
  const msg::MoveToServer move = *maker.Last<msg::MoveToServer>();
  EXPECT_TRUE(move.host.empty());
  EXPECT_NE(move.port, lobbyPort);
  EXPECT_NE(move.ticket, 0u);
  EXPECT_EQ(move.room, "Den");

  struct Case {
    const char* what;
    net::ClientMessage message;
  };
  const Case refused[] = {
      {"a ticket the lobby never gave", msg::ClaimSeat{move.ticket ^ 1}},
      {"a room made on the worker without the lobby", msg::CreateRoom{"Side", {true, true, 2}}},
      {"a room joined on the worker without the lobby", msg::JoinRoom{"Den"}},
  };
  HostileClient& other = Raw(move.port, "Eve");
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const std::size_t before = other.received.size();
    other.Send(c.message);
    ASSERT_TRUE(PumpUntil([&] { return other.received.size() > before; }));
    EXPECT_TRUE(std::holds_alternative<msg::JoinRoomFailed>(other.received.back()) ||
                std::holds_alternative<msg::CreateRoomFailed>(other.received.back()));
  }

  HostileClient& seated = Raw(move.port, "Mallory");
  seated.Send(msg::ClaimSeat{move.ticket});
  ASSERT_TRUE(PumpUntil([&] { return seated.Last<msg::JoinedRoom>() != nullptr; }));
  EXPECT_EQ(seated.Last<msg::JoinedRoom>()->room.name, "Den");
  // The same ticket again seats nobody.
  other.Send(msg::ClaimSeat{move.ticket});
  ASSERT_TRUE(PumpUntil([&] { return other.Last<msg::JoinRoomFailed>() != nullptr &&
                                     other.Last<msg::JoinRoomFailed>()->code == net::RoomFailure::Unavailable; }));
  EXPECT_EQ(other.Last<msg::JoinedRoom>(), nullptr);
}

TEST_F(RoomWorkers, AWorkersFloodDropTouchesNoOtherWorker) {
  // Three rooms, one per worker; the flooder makes a fourth, on the worker with the fewest.
  std::vector<std::pair<TestClient*, TestClient*>> rooms;
  for (int i = 0; i < 3; ++i) {
    TestClient& a = Maker("A" + std::to_string(i), "Court " + std::to_string(i));
    TestClient& b = ConnectedToLobby("B" + std::to_string(i));
    JoinThroughLobby(b, "Court " + std::to_string(i));
    rooms.emplace_back(&a, &b);
  }
  HostileClient& maker = Raw(lobbyPort, "Flood");
  maker.Send(msg::CreateRoom{"Flood", {true, true, 2}});
  ASSERT_TRUE(PumpUntil([&] { return maker.Last<msg::MoveToServer>() != nullptr; }));
  const msg::MoveToServer move = *maker.Last<msg::MoveToServer>();
  HostileClient& flooder = Raw(move.port, "Flood");
  flooder.Send(msg::ClaimSeat{move.ticket});
  ASSERT_TRUE(PumpUntil([&] { return flooder.Last<msg::JoinedRoom>() != nullptr; }));
  for (int i = 0; i < 3000 && !flooder.dropped; ++i) {
    flooder.Send(msg::SendToRoom{0, 1, net::Bytes(16, 1)}, false);
    if (i % 100 == 0) ServiceAll();
  }
  ASSERT_TRUE(PumpUntil([&] { return flooder.dropped; }));
  EXPECT_EQ(flooder.dropReason, std::uint32_t(net::DisconnectReason::Flooding));
  for (auto& [a, b] : rooms) {
    EXPECT_TRUE(Reaches(*a, *b));
    EXPECT_TRUE(a->heard.failures.empty() && b->heard.failures.empty());
  }
  std::uint64_t dropped = 0;
  for (const net::WorkerStatus& w : service->workers()) dropped += w.stats.clientsDropped;
  // The status is copied out every quarter second.
  ASSERT_TRUE(PumpUntil([&] {
    dropped = 0;
    for (const net::WorkerStatus& w : service->workers()) dropped += w.stats.clientsDropped;
    return dropped == 1;
  }));
}

}  // namespace
}  // namespace rp::test
