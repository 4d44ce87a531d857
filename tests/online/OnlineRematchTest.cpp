// PLAY AGAIN after an online match, through the real menu and a real server on 127.0.0.1:
// both devices see who has accepted, the master starts the match scene again for the room
// once both have, a device whose friend has gone goes back to the lobby, and no local match
// is ever started.
#include <gtest/gtest.h>

#include "online/NetworkController.h"
#include "online/OnlineMenuFixture.h"
#include "online/OnlineRematch.h"
#include "scoring/MatchResult.h"

namespace rp::test {
namespace {

class OnlineRematchTest : public OnlineMenuFixture {
 protected:
  ~OnlineRematchTest() override {
    NetworkController::networkMode = false;
    LastMatch::toShow.reset();
  }

  // The menu as it opens after an online match this device played from `slot`, won by Red.
  void OpenResult(int slot) {
    MatchResult result;
    result.setup.online = true;
    result.setup.onlineSlot = slot;
    result.winner = Side::Red;
    result.games = {{7, 4}};
    LastMatch::toShow = result;
    OpenMenu();
    Frames(2);
  }
  void Accept(TestClient& other) {
    const std::uint8_t yes = kRematchAccept;
    other.client.SendRoomMessage(kRematchMessageType, std::span<const std::uint8_t>(&yes, 1), net::Delivery::Reliable);
  }
  int AcceptancesHeard(const TestClient& other) {
    int n = 0;
    for (const net::RoomMessage& m : other.heard.messages) n += IsRematchAcceptance(m.type, m.payload);
    return n;
  }
  // This device joined Master's room "Again" from its lobby list and has played the match
  // from slot 2; the result is open.
  void ResultAsTheGuest() {
    host = &OtherInRoom("Master", "Again");
    ASSERT_NO_FATAL_FAILURE(JoinTheListedRoom());
    ASSERT_TRUE(FramesUntil([&] { return game().InRoom(); }));
    OpenResult(2);
  }
  TestClient* host = nullptr;  // the master's device, once ResultAsTheGuest made it
  std::vector<int> loads;
  void FollowLoads(TestClient& other) {
    other.client.automaticallySyncScene = true;
    other.client.SetSceneLoader([this](int i) { loads.push_back(i); });
  }
};

TEST_F(OnlineRematchTest, TheMasterStartsTheMatchAgainWhenBothAccept) {
  EnterLobby();
  Type(N::kRoomNameInput, "Again");
  Click("CreateRoomButton");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
  TestClient& guest = Other("Friend");
  FollowLoads(guest);
  guest.client.JoinRoom("Again");
  ASSERT_TRUE(FramesUntil([&] { return game().PlayerList().size() == 2; }));

  OpenResult(1);
  EXPECT_EQ(TextOf("ResultTitle"), "YOU WIN");
  EXPECT_EQ(TextOf(N::kRematchLine), OnlineRematch::kAskLine);
  Accept(guest);
  ASSERT_TRUE(FramesUntil([&] { return TextOf(N::kRematchLine).find("Friend ACCEPTED") != std::string::npos; }))
      << TextOf(N::kRematchLine);
  EXPECT_EQ(engine.scenes().activeIndex(), 0) << "nothing starts before this device accepts";
  Click("ResultScreen PLAY AGAIN");
  ASSERT_TRUE(FramesUntil([&] { return engine.scenes().activeIndex() == kOnlineMatchScene && !loads.empty(); }));
  EXPECT_EQ(loads, std::vector<int>{kOnlineMatchScene});
  EXPECT_TRUE(game().InRoom()) << "the same room";
  EXPECT_EQ(AcceptancesHeard(guest), 1);
}

TEST_F(OnlineRematchTest, TheGuestAcceptsAndFollowsTheMaster) {
  ASSERT_NO_FATAL_FAILURE(ResultAsTheGuest());
  TestClient& master = *host;
  EXPECT_EQ(TextOf("ResultTitle"), "YOUR FRIEND WINS");
  Click("ResultScreen PLAY AGAIN");
  ASSERT_TRUE(FramesUntil([&] { return AcceptancesHeard(master) == 1; }));
  EXPECT_NE(TextOf(N::kRematchLine).find("YOU ACCEPTED"), std::string::npos) << TextOf(N::kRematchLine);
  EXPECT_NE(TextOf(N::kRematchLine).find("WAITING FOR Master"), std::string::npos) << TextOf(N::kRematchLine);
  Click("ResultScreen PLAY AGAIN");  // a second press sends nothing more
  Frames(20);
  EXPECT_EQ(AcceptancesHeard(master), 1);
  EXPECT_EQ(engine.scenes().activeIndex(), 0) << "a guest never starts the match, nor a local one";

  master.client.LoadLevel(kOnlineMatchScene);
  ASSERT_TRUE(FramesUntil([&] { return engine.scenes().activeIndex() == kOnlineMatchScene; }));
}

TEST_F(OnlineRematchTest, WhenTheFriendHasLeftTheButtonLeadsToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(ResultAsTheGuest());
  TestClient& master = *host;
  master.client.LeaveRoom();
  ASSERT_TRUE(FramesUntil([&] { return TextOf("ResultScreen PLAY AGAIN Label") == OnlineRematch::kBackToLobby; }));
  EXPECT_EQ(TextOf(N::kRematchLine), "YOUR FRIEND HAS LEFT THE ROOM");
  Click("ResultScreen PLAY AGAIN");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobby).activeSelf(); }));
  EXPECT_FALSE(game().InRoom());
  EXPECT_TRUE(game().InLobby());
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
}

TEST_F(OnlineRematchTest, MenuFromTheResultLeavesTheRoomForTheLobby) {
  ASSERT_NO_FATAL_FAILURE(ResultAsTheGuest());
  TestClient& master = *host;
  Click("ResultScreen MENU");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobby).activeSelf(); }));
  EXPECT_FALSE(game().InRoom());
  ASSERT_TRUE(FramesUntil([&] { return master.client.PlayerList().size() == 1; }));
}

}  // namespace
}  // namespace rp::test
