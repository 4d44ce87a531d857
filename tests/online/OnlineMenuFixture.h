#pragma once
// The real main menu with its online screens in a headless engine, a rooms server on
// 127.0.0.1 running on its own thread, and other players as plain clients. Every wait is
// bounded in frames and in time.
#include <chrono>
#include <thread>

#include "menus/MenuSceneFixture.h"
#include "online/OnlineService.h"
#include "platform/core/SceneManager.h"
#include "platform/net/LanDiscovery.h"
#include "platform/net/ServerThread.h"
#include "platform/net/LoopbackFixture.h"
#include "platform/ui/InputField.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"

namespace rp::test {

class OnlineMenuFixture : public MenuSceneFixture {
 protected:
  using N = OnlineScreenNames;

  OnlineMenuFixture() {
    OnlineService::Reset();
    OnlineService::SetHostPort(0);
    OnlineService::SetDiscoveryPort(0);  // any free port: other test runs share the machine
    online = &engine.AddSubsystem(std::make_unique<OnlinePump>());
    engine.scenes().Register(kOnlineMatchScene, "online match", [](Scene& s) { BuildOnlineMatchScene(s); });
    net::RoomServerOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    options.config.region = "test";
    // Every player of these tests comes from 127.0.0.1, as if all were behind one router.
    options.config.limits.clientsPerAddress = 64;
    std::string error;
    server = net::ServerThread::Start(options, &error);
    EXPECT_TRUE(server) << error;
  }
  ~OnlineMenuFixture() override {
    others.clear();
    OnlineService::Reset();
    OnlineService::SetHostPort(net::kDefaultPort);
    OnlineService::SetDiscoveryPort(net::kDiscoveryPort);
  }

  net::NetClient& game() { return OnlineService::Client(); }

  // Frames with a short real pause each, so the server's answers can arrive.
  bool FramesUntil(const std::function<bool()>& done, int frames = 1500) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int i = 0; i < frames && std::chrono::steady_clock::now() < deadline; ++i) {
      if (done()) return true;
      RunFrameServicingOthers();
    }
    return done();
  }
  void RunFrameServicingOthers() {
    engine.RunFrame();
    for (auto& o : others) o->client.Service();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) RunFrameServicingOthers();
  }

  // Clicks the field and types into it as SDL reports typed text.
  void Type(const std::string& field, const std::string& text, bool clearFirst = true) {
    Click(field);
    auto* input = Find(field).GetComponent<InputField>();
    if (clearFirst)
      for (std::size_t i = 0, n = input->text().size(); i < n; ++i) Key(SDLK_BACKSPACE);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
    pump->Dispatch(e);
    engine.RunFrame();
  }

  // From the title screen through JOIN to the connect screen, connected.
  void ConnectThroughJoin() {
    OpenMenu();
    Click("TitleScreen ONLINE");
    Click("JoinButton");
    Type(N::kAddressInput, "127.0.0.1:" + std::to_string(server->port()));
    Click("ConnectButton");
    ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobbyConnectButton).activeSelf(); }));
  }
  void EnterLobby() {
    ConnectThroughJoin();
    Click(N::kLobbyConnectButton);
    ASSERT_TRUE(Find(N::kLobby).activeSelf());
  }

  // Another player, on a plain client, connected.
  TestClient& Other(const std::string& name) {
    others.push_back(std::make_unique<TestClient>());
    TestClient& o = *others.back();
    o.client.SetLocalName(name);
    o.client.Connect("127.0.0.1", server->port());
    EXPECT_TRUE(FramesUntil([&] { return o.heard.connected == 1; }));
    return o;
  }
  TestClient& OtherInRoom(const std::string& name, const std::string& room, int size = 2) {
    TestClient& o = Other(name);
    o.client.CreateRoom(room, {true, true, std::uint8_t(size)});
    EXPECT_TRUE(FramesUntil([&] { return o.heard.joined == 1; }));
    return o;
  }

  // From this device's lobby into the one room listed there (the joining itself still on its way).
  void JoinTheListedRoom() {
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 1; }));
    Click("RoomListing");
  }

  // The room list as the lobby's buttons show it: "name count/size", in button order.
  std::vector<std::string> ListedRooms() {
    std::vector<std::string> shown;
    for (Object* b : Find(N::kRoomsContainer).children()) {
      if (b->destroyed()) continue;
      shown.push_back(b->FindChild("RoomName")->GetComponent<Text>()->text + " " +
                      b->FindChild("RoomSize")->GetComponent<Text>()->text);
    }
    return shown;
  }
  std::vector<std::string> ListedPlayers() {
    std::vector<std::string> shown;
    for (Object* p : Find(N::kPlayersContainer).children())
      if (!p->destroyed()) shown.push_back(p->children().front()->GetComponent<Text>()->text);
    return shown;
  }

  std::unique_ptr<net::ServerThread> server;
  std::vector<std::unique_ptr<TestClient>> others;
  OnlinePump* online = nullptr;
};

}  // namespace rp::test
