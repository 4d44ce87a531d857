#pragma once
// A rooms server on 127.0.0.1 (any free port) and clients that talk to it, all serviced by
// one bounded loop: every wait gives up after a fixed number of rounds and a time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetClient.h"
#include "platform/net/RoomServer.h"

namespace rp::test {

// Records every notification, so a test can wait for one and then look at all of them.
struct RecordingListener : net::NetListener {
  int connected = 0;
  std::vector<std::string> failures;
  std::vector<std::vector<net::RoomInfo>> roomUpdates;
  std::vector<net::RoomFailure> createFailures;
  std::vector<net::RoomFailure> joinFailures;
  std::vector<std::string> roomFailureTexts;  // of create and join failures, in order
  int joined = 0;
  std::vector<net::RoomPlayer> entered, left, masters;
  std::vector<net::RoomMessage> messages;
  std::vector<std::string> nameRefusals;

  void OnConnectedToMaster() override { ++connected; }
  void OnConnectionFailed(const std::string& m) override { failures.push_back(m); }
  void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override { roomUpdates.push_back(rooms); }
  void OnCreateRoomFailed(net::RoomFailure code, const std::string& m) override {
    createFailures.push_back(code);
    roomFailureTexts.push_back(m);
  }
  void OnJoinRoomFailed(net::RoomFailure code, const std::string& m) override {
    joinFailures.push_back(code);
    roomFailureTexts.push_back(m);
  }
  void OnJoinedRoom() override { ++joined; }
  void OnPlayerEnteredRoom(const net::RoomPlayer& p) override { entered.push_back(p); }
  void OnPlayerLeftRoom(const net::RoomPlayer& p) override { left.push_back(p); }
  void OnMasterClientSwitched(const net::RoomPlayer& p) override { masters.push_back(p); }
  void OnRoomMessage(const net::RoomMessage& m) override { messages.push_back(m); }
  void OnNameRefused(const std::string& m) override { nameRefusals.push_back(m); }

  // The newest description of a room among all updates, if any came.
  const net::RoomInfo* Latest(const std::string& room) const {
    for (auto u = roomUpdates.rbegin(); u != roomUpdates.rend(); ++u)
      for (const net::RoomInfo& r : *u)
        if (r.name == room) return &r;
    return nullptr;
  }
};

struct TestClient {
  net::NetClient client;
  RecordingListener heard;
  TestClient() { client.AddListener(&heard); }
  ~TestClient() { client.RemoveListener(&heard); }
};

class LoopbackFixture : public ::testing::Test {
 protected:
  void StartServer(net::ServerConfig config = {}) {
    net::RoomServerOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    options.config = std::move(config);
    options.log = [this](const std::string& line) { serverLog.push_back(line); };
    std::string error;
    server = net::RoomServer::Start(options, &error);
    ASSERT_TRUE(server) << error;
  }

  TestClient& AddClient() {
    clients.push_back(std::make_unique<TestClient>());
    return *clients.back();
  }

  void ServiceAll() {
    if (server) server->Service(0);
    for (auto& c : clients) c->client.Service();
    if (extra) extra();
  }

  // Services everything until done() holds; false after `rounds` rounds or two seconds.
  bool PumpUntil(const std::function<bool()>& done, int rounds = 4000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; i < rounds && std::chrono::steady_clock::now() < deadline; ++i) {
      if (done()) return true;
      ServiceAll();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  // Services for a short while, for checks that something does not happen.
  void PumpFor(int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      ServiceAll();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // A client connected under `name`, in the lobby when asked.
  TestClient& Connected(const std::string& name, bool lobby = false) {
    TestClient& c = AddClient();
    c.client.SetLocalName(name);
    c.client.Connect("127.0.0.1", server->port());
    EXPECT_TRUE(PumpUntil([&] { return c.heard.connected == 1; })) << name << " did not connect";
    if (lobby) {
      c.client.JoinLobby();
      PumpFor(5);
    }
    return c;
  }

  TestClient& InNewRoom(const std::string& player, const std::string& room, int size = 2) {
    TestClient& c = Connected(player);
    c.client.CreateRoom(room, {true, true, std::uint8_t(size)});
    EXPECT_TRUE(PumpUntil([&] { return c.heard.joined == 1; })) << player << " did not get into " << room;
    return c;
  }

  void Join(TestClient& c, const std::string& room) {
    const int before = c.heard.joined;
    c.client.JoinRoom(room);
    EXPECT_TRUE(PumpUntil([&] { return c.heard.joined == before + 1; })) << "no join of " << room;
  }

  std::unique_ptr<net::RoomServer> server;
  std::vector<std::unique_ptr<TestClient>> clients;
  std::vector<std::string> serverLog;
  std::function<void()> extra;  // more to service each round (hostile clients)
};

}  // namespace rp::test
