// The online match on the real scene, handed a stand-in for the network: everything it learns
// (who it is, the room, the other device's messages, the connection's events) comes from the
// stand-in, and everything it says goes to it, as a recorded match played back would need.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "onlinematch/MatchLink.h"
#include "onlinematch/OnlineMatch.h"
#include "onlinematch/OnlineMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"
#include "scoring/Points.h"
#include "setup/Register.h"
#include "support/BareOnlineMatch.h"
#include "support/MatchMessageMaking.h"
#include "support/TempFolder.h"

namespace rp::online {
namespace {

constexpr net::ClientId kMaster = 1, kGuest = 2;

// A room of two held in memory: the stand-in keeps what is sent and hands out the messages
// queued in its inbox.
class StandInLink : public MatchLink {
 public:
  struct Sent {
    std::uint8_t type = 0;
    net::Bytes payload;
    net::Delivery delivery = net::Delivery::Reliable;
    net::ClientId target = net::kNoClient;
  };

  StandInLink() {
    room.name = "Court 1";
    room.master = kMaster;
    room.players = {{kMaster, "Host"}, {kGuest, "Guest"}};
  }

  void Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
            net::ClientId target) override {
    sent.push_back({type, net::Bytes(payload.begin(), payload.end()), delivery, target});
  }
  std::deque<net::RoomMessage> TakeInbox() override { return std::exchange(inbox, {}); }
  net::ClientId localId() const override { return local; }
  bool IsMasterClient() const override { return local == room.master; }
  const net::CurrentRoom* currentRoom() const override { return inRoom ? &room : nullptr; }
  net::ClientState state() const override { return connection; }
  bool IsConnectedAndReady() const override { return connection == net::ClientState::ConnectedToMaster; }
  bool InRoom() const override { return inRoom; }
  void AddListener(net::NetListener* l) override { listeners.push_back(l); }
  void RemoveListener(net::NetListener* l) override { std::erase(listeners, l); }
  void SetRoomOpen(bool open) override { room.open = open; }
  void HandMasterTo(net::ClientId player) override { handedTo = player; }
  bool ConnectAgain() override {
    ++connectAttempts;
    if (serverKnown) connection = net::ClientState::Connecting;
    return serverKnown;
  }
  void JoinRoom(const std::string& name) override { joinsAsked.push_back(name); }
  void LeaveRoom() override { inRoom = false; }
  void Disconnect() override { connection = net::ClientState::Disconnected; }

  template <class M>
  void Queue(net::ClientId sender, const M& m) {
    inbox.push_back(test::ArrivingFrom(sender, m));
  }
  // The sent messages, decoded (a message that does not decode fails the test).
  std::vector<MatchMessage> Said() const {
    std::vector<MatchMessage> out;
    for (const Sent& s : sent) {
      std::string why;
      auto m = DecodeMatchMessage(s.type, s.payload, &why);
      EXPECT_TRUE(m.has_value()) << "sent a message that does not read back: " << why;
      if (m) out.push_back(*m);
    }
    return out;
  }
  void FailConnection() {
    connection = net::ClientState::Disconnected;
    inRoom = false;
    for (net::NetListener* l : std::vector<net::NetListener*>(listeners)) l->OnConnectionFailed("stand-in dropped");
  }

  net::CurrentRoom room;
  net::ClientId local = kGuest;
  net::ClientState connection = net::ClientState::ConnectedToMaster;
  bool inRoom = true;
  bool serverKnown = true;
  std::deque<net::RoomMessage> inbox;
  std::vector<Sent> sent;
  std::vector<net::NetListener*> listeners;
  std::vector<std::string> joinsAsked;
  net::ClientId handedTo = net::kNoClient;
  int connectAttempts = 0;
};

class MatchOnAStandIn : public ::testing::Test {
 public:
  void SetUp() override {
    test::RegisterBareOnlineMatch(
        engine, [this](OnlineMatchOptions& options) { options.link = &link; },
        [this](const rp::OnlineMatchScene& built) {
          match = built.match;
          points = built.points;
          match->clock = [this] { return now; };
        });
    Start();
  }
  // A fresh room on a fresh stand-in, and the match scene loaded on it.
  void Start() {
    if (match) {  // the last match goes first: it leaves the old room as it goes
      engine.LoadSceneNow(0);
      engine.RunFrame();
    }
    link = StandInLink{};
    OnlineService::Reset();
    ResetRegisterForTests();
    Log::Clear();
    Random::Seed(5);
    match = nullptr;
    engine.LoadSceneNow(kOnlineMatchScene);
    engine.RunFrame();
    ASSERT_NE(match, nullptr);
  }
  void TearDown() override {
    NetworkController::networkMode = false;
    OnlineService::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 1.0 / 60.0;
      engine.RunFrame();
    }
  }
  // The referee's side of a started match, as it would arrive.
  void RefereeStarts() {
    link.Queue(kMaster, Instantiate{"NetsynPrefabs/NetsynPlayer1", {-5.0f, 0.8f, 0.0f}, {0, 0, 0, 1}, 0});
    link.Queue(kMaster, MatchStart{1});
    link.Queue(kMaster, Seat{0x5eed});
    Frames(2);
  }

  test::StoreSandbox stores;  // the seat key is kept in the preferences
  StandInLink link;
  Engine engine;
  OnlineMatch* match = nullptr;
  Points* points = nullptr;
  double now = 100.0;
};

TEST_F(MatchOnAStandIn, LearnsWhoItIsFromTheLinkAndTalksOnlyThroughIt) {
  EXPECT_EQ(match->role(), MatchRole::Opponent) << "the stand-in's room: we are the first after the master";
  EXPECT_EQ(match->localSlot(), 2);
  EXPECT_NE(std::find(link.listeners.begin(), link.listeners.end(), match), link.listeners.end());

  // Our player is made and announced, then we say we are ready.
  Frames(1);
  const std::vector<MatchMessage> said = link.Said();
  ASSERT_GE(said.size(), 2u);
  const auto* made = std::get_if<Instantiate>(&said[0]);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->path, "NetsynPrefabs/NetsynPlayer2");
  EXPECT_FLOAT_EQ(made->position.x, 5.0f);
  const auto ready = std::find_if(said.begin(), said.end(), [](const MatchMessage& m) {
    return std::holds_alternative<Ready>(m) && std::get<Ready>(m).slot == 2;
  });
  EXPECT_NE(ready, said.end());

  // The referee's messages come only through the inbox: the match makes its player and starts.
  EXPECT_EQ(match->player(1), nullptr);
  RefereeStarts();
  ASSERT_NE(match->player(1), nullptr);
  EXPECT_TRUE(match->started());
  EXPECT_EQ(match->seatKey(), 0x5eedu);
  EXPECT_EQ(PointsStatics::server, 1);
  EXPECT_TRUE(link.inbox.empty());

  // Our moves go out on the link unreliably, 30 a second.
  const std::size_t before = link.sent.size();
  Frames(30);
  const auto states = std::count_if(link.sent.begin() + std::ptrdiff_t(before), link.sent.end(), [](const auto& s) {
    return s.type == static_cast<std::uint8_t>(MatchMessageType::PlayerState) && s.delivery == net::Delivery::Unreliable;
  });
  EXPECT_GE(states, 10);

  // The scene goes: the match stops listening and leaves the room.
  engine.LoadSceneNow(0);
  engine.RunFrame();
  EXPECT_TRUE(link.listeners.empty());
  EXPECT_FALSE(link.inRoom);
}

// A dropped connection, told through the link's listeners: the seated player connects again
// through the link and asks for its room back; with no server to go to the match ends.
TEST_F(MatchOnAStandIn, ADroppedConnectionIsFollowedThroughTheLink) {
  struct Case {
    const char* what;
    bool serverKnown;
    bool endsEarly;
  };
  const Case cases[] = {
      {"a server to go back to", true, false},
      {"no server known", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Start();
    link.serverKnown = c.serverKnown;
    Frames(1);
    RefereeStarts();
    ASSERT_TRUE(match->started());
    link.FailConnection();
    Frames(1);
    EXPECT_EQ(link.connectAttempts, 1);
    EXPECT_EQ(match->endedEarly(), c.endsEarly);
    if (c.endsEarly) {
      EXPECT_EQ(match->endMessage(), OnlineMatch::kConnectionLost);
      continue;
    }
    EXPECT_TRUE(match->reconnecting());
    EXPECT_TRUE(link.joinsAsked.empty()) << "not connected yet";
    // The server answers; the match asks for its room by name, once.
    link.connection = net::ClientState::ConnectedToMaster;
    Frames(90);
    EXPECT_EQ(link.joinsAsked, std::vector<std::string>{"Court 1"});
    EXPECT_EQ(link.connectAttempts, 1) << "connected: no more attempts";
  }
}

}  // namespace
}  // namespace rp::online
