// Every way back through the online screens and every way in again, driven as a player
// drives them against a real server on 127.0.0.1: each new attempt is a fresh one with its
// own status, no screen shows a connection or hosting that no longer holds, and from any
// online screen a few BACK or Escape presses reach the title screen.
#include <gtest/gtest.h>

#include "online/CustomMatchmakingLobbyController.h"
#include "online/OnlineMenuFixture.h"
#include "platform/net/NameRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuScreens.h"

namespace rp::test {
namespace {

class OnlineWaysBack : public OnlineMenuFixture {
 protected:
  std::string Current() { return scene().FindComponent<MenuScreens>()->current(); }
  std::string Address() { return "127.0.0.1:" + std::to_string(server->port()); }
  bool Connected() { return Find(N::kLobbyConnectButton).activeSelf() && game().IsConnectedAndReady(); }
  std::string Selected() {
    Object* o = EventSystem::current() ? EventSystem::current()->selectedObject() : nullptr;
    return o ? o->name : "";
  }
  void JoinWith(const std::string& address) {
    Type(N::kAddressInput, address);
    Click("ConnectButton");
  }
  void Escape() {
    Key(SDLK_ESCAPE);
    Frames(2);
  }
};

TEST_F(OnlineWaysBack, ConnectBackConnectAgainMakesAFreshAttempt) {
  OpenMenu();
  Click("TitleScreen ONLINE");
  Click("JoinButton");
  JoinWith(Address());
  ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
  EXPECT_EQ(Selected(), N::kLobbyConnectButton) << "the status screen's first button has the focus";

  Click("ConnectBack");
  EXPECT_EQ(Current(), N::kJoin) << "back from a typed address goes to the address";
  EXPECT_FALSE(game().IsConnectedAndReady());
  EXPECT_EQ(TextOf(N::kConnectStatus), "") << "no line left from the old connection";

  // Again, to the same server: a new attempt, its own state, connected again.
  const auto connections = [] {
    int n = 0;
    for (const LogLine& line : Log::Lines()) n += line.text.find("We are now connected to the test server!") != std::string::npos;
    return n;
  };
  const int before = connections();
  Click("ConnectButton");
  ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
  EXPECT_EQ(connections(), before + 1);
  EXPECT_EQ(TextOf(N::kConnectStatus), "CONNECTED TO " + Address());

  // Back and to another address (nothing listens there): that attempt's own failure.
  game().connectTimeoutMs = 300;
  Click("ConnectBack");
  JoinWith("127.0.0.1:1");
  EXPECT_EQ(TextOf(N::kConnectStatus), "CONNECTING TO 127.0.0.1:1 ...");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRetryButton).activeSelf(); }));
  EXPECT_EQ(TextOf(N::kConnectStatus), "Could not reach 127.0.0.1:1.");
  EXPECT_EQ(Selected(), N::kRetryButton);

  // The failed connect, the address edited, connect: connected.
  Click("ConnectBack");
  ASSERT_EQ(Current(), N::kJoin);
  JoinWith(Address());
  ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
  EXPECT_FALSE(Find(N::kRetryButton).activeSelf());
}

TEST_F(OnlineWaysBack, HostBackHostAgainHostsAndConnectsAgain) {
  OpenMenu();
  Click("TitleScreen ONLINE");
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    Click("HostButton");
    ASSERT_TRUE(OnlineService::hosting());
    ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
    EXPECT_NE(TextOf(N::kHostInfo).find("HOSTING"), std::string::npos);
    Click("ConnectBack");
    EXPECT_EQ(Current(), N::kOnline);
    EXPECT_FALSE(OnlineService::hosting());
    EXPECT_EQ(TextOf(N::kHostInfo), "") << "no hosting line once hosting stopped";
  }
}

TEST_F(OnlineWaysBack, JoinARoomBackJoinAnother) {
  TestClient& ana = OtherInRoom("Ana", "Alpha", 4);
  TestClient& bo = OtherInRoom("Bo", "Beta", 4);
  EnterLobby();
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 2; }));
  // Press each listed room in turn by its button, going back between them.
  for (const std::string room : {"Alpha", "Beta", "Alpha"}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 2; }));
    Object* button = nullptr;
    for (Object* b : Find(N::kRoomsContainer).children())
      if (!b->destroyed() && b->FindChild("RoomName")->GetComponent<Text>()->text == room) button = b;
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf() && game().InRoom(); }));
    EXPECT_EQ(TextOf(N::kRoomNameDisplay), room);
    TestClient& owner = room == "Alpha" ? ana : bo;
    ASSERT_TRUE(FramesUntil([&] { return owner.client.PlayerList().size() == 2; }));
    Click(N::kRoomBackButton);
    EXPECT_EQ(Current(), N::kLobby);
    ASSERT_TRUE(FramesUntil([&] { return owner.client.PlayerList().size() == 1; }));
    Frames(70);  // the lobby is joined again after a second
  }
}

// From every online screen, BACK presses (the screen's own button, or Escape) reach the
// title screen within a few steps, and never pass through a screen that says something
// which no longer holds.
TEST_F(OnlineWaysBack, EveryOnlineScreenLeadsHomeInAFewSteps) {
  struct Start {
    const char* screen;
    bool host;
  };
  const Start starts[] = {{N::kOnline, false}, {N::kJoin, false}, {N::kConnect, false}, {N::kConnect, true},
                          {N::kLobby, false},  {N::kLobby, true}, {N::kRoom, false},    {N::kRoom, true}};
  for (bool escape : {false, true}) {
    for (const Start& s : starts) {
      SCOPED_TRACE(std::string(s.screen) + (s.host ? " hosting" : " joined") + (escape ? " escape" : " buttons"));
      OnlineService::Reset();
      OpenMenu();
      Click("TitleScreen ONLINE");
      const std::string target = s.screen;
      if (target != N::kOnline) {
        if (s.host) {
          Click("HostButton");
        } else {
          Click("JoinButton");
          if (target != N::kJoin) JoinWith(Address());
        }
        if (target != N::kJoin) {
          ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
        }
        if (target == N::kLobby || target == N::kRoom) Click(N::kLobbyConnectButton);
        if (target == N::kRoom) {
          Type(N::kRoomNameInput, std::string("Walk") + (s.host ? "H" : "J") + (escape ? "E" : "B"));
          Click("CreateRoomButton");
          ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
        }
      }
      ASSERT_EQ(Current(), target);
      int steps = 0;
      while (Current() != MenuNames::kTitleScreen && steps < 8) {
        const std::string here = Current();
        if (escape) {
          Escape();
        } else {
          const char* back = here == N::kOnline  ? "OnlineBack"
                             : here == N::kJoin  ? "JoinBack"
                             : here == N::kConnect ? "ConnectBack"
                             : here == N::kLobby ? "CancelButton"
                                                 : N::kRoomBackButton;
          Click(back);
          Frames(1);
        }
        ++steps;
        // A connect screen shown on the way says only what holds.
        if (Current() == N::kConnect) {
          if (!game().IsConnectedAndReady()) {
            EXPECT_EQ(TextOf(N::kConnectStatus).rfind("CONNECTED", 0), std::string::npos);
          }
          if (!OnlineService::hosting()) {
            EXPECT_EQ(TextOf(N::kHostInfo), "");
          }
        }
      }
      EXPECT_EQ(Current(), MenuNames::kTitleScreen) << "after " << steps << " steps";
      EXPECT_LE(steps, 5);
      EXPECT_FALSE(OnlineService::hosting());
      EXPECT_FALSE(game().IsConnectedAndReady());
    }
  }
}

TEST_F(OnlineWaysBack, JoinFocusesTheAddressAndEnterConnects) {
  OpenMenu();
  Click("TitleScreen ONLINE");
  Click("JoinButton");
  Frames(1);
  EXPECT_EQ(Selected(), N::kAddressInput);
  Type(N::kAddressInput, Address());
  Key(SDLK_RETURN);
  ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
  EXPECT_EQ(Current(), N::kConnect);
}

TEST_F(OnlineWaysBack, RefusedNamesRoomsAndSizesSayWhyInTheLobby) {
  OtherInRoom("Ana", "Taken");
  EnterLobby();
  auto* lobby = scene().FindComponent<CustomMatchmakingLobbyController>();
  struct Case {
    const char* what;
    std::string roomName, size;
    std::string said;
  };
  const Case cases[] = {
      {"size too big", "Big", "20", *net::CheckRoomSize(20)},
      {"size zero", "None", "0", *net::CheckRoomSize(0)},
      {"taken", "Taken", "2", "A room with that name already exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(N::kRoomNameInput, c.roomName);
    Type(N::kRoomSizeInput, c.size);
    Click("CreateRoomButton");
    ASSERT_TRUE(FramesUntil([&] { return TextOf(N::kLobbyStatus) == c.said; })) << TextOf(N::kLobbyStatus);
    EXPECT_FALSE(game().InRoom());
  }
  (void)lobby;
  // An emptied name is refused on screen, and the last good one is what the others see.
  Type(N::kNameInput, "");
  EXPECT_EQ(TextOf(N::kLobbyStatus).rfind("The name is empty.", 0), 0u) << TextOf(N::kLobbyStatus);
  ASSERT_FALSE(game().helloName().empty());
  EXPECT_NE(TextOf(N::kLobbyStatus).find("Others keep seeing " + game().helloName()), std::string::npos);
  // The name field stops at 24 characters, of any width (typed five at a time, as SDL
  // hands typed text over in short pieces).
  for (int piece = 0; piece < 6; ++piece) Type(N::kNameInput, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false);
  EXPECT_EQ(Find(N::kNameInput).GetComponent<InputField>()->text().size(), 48u);
  EXPECT_EQ(TextOf(N::kLobbyStatus), "");
}

TEST_F(OnlineWaysBack, TheDrawnNameIsKeptForEveryLobbyVisit) {
  EnterLobby();
  const std::string drawn = Find(N::kNameInput).GetComponent<InputField>()->text();
  ASSERT_EQ(drawn.rfind("Player ", 0), 0u);
  for (int visit = 0; visit < 3; ++visit) {
    Click("CancelButton");
    Click("ConnectBack");
    Click("ConnectButton");
    ASSERT_TRUE(FramesUntil([&] { return Connected(); }));
    Click(N::kLobbyConnectButton);
    EXPECT_EQ(Find(N::kNameInput).GetComponent<InputField>()->text(), drawn);
  }
}

}  // namespace
}  // namespace rp::test
