// The online screens driven as a player drives them, against a real server on 127.0.0.1
// with other players on plain clients.
#include <gtest/gtest.h>

#include "online/CustomMatchmakingLobbyController.h"
#include "online/CustomMatchmakingRoomController.h"
#include "online/NetworkController.h"
#include "online/OnlineMenuFixture.h"
#include "platform/store/PreferenceStore.h"
#include "presentation/MatchHud.h"

namespace rp::test {
namespace {

// Plays the local player through the menu while TestClient objects act as the other players, all
// meeting on one server. A test usually reaches the lobby through a fixture helper, acts by
// clicking or typing, and then waits with FramesUntil, because replies from the server arrive some
// frames later. Results are checked from both sides: the texts and active objects on screen, and
// the room or player list that the other client holds. Static state such as the stores,
// OnlineService and networkMode outlives a menu, so restarts and clean-up have to reset it
// explicitly.
class LobbyAndRoom : public OnlineMenuFixture {};

TEST_F(LobbyAndRoom, ConnectingLogsTheRegionAndDrawsANameThatIsNotStored) {
  ConnectThroughJoin();
  EXPECT_TRUE(Log::Contains("We are now connected to the test server!", LogLevel::Debug));
  EXPECT_FALSE(Find(N::kLoadButton).activeSelf());
  const std::string shown = Find(N::kNameInput).GetComponent<InputField>()->text();
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  ASSERT_EQ(shown.rfind("Player ", 0), 0u) << shown;
  // The prefix is seven characters long, so "Player 42" leaves "42". Without digits stoi throws,
  // which fails the test as well.
  const int number = std::stoi(shown.substr(7));
  EXPECT_TRUE(number >= 0 && number <= 999) << shown;
  EXPECT_EQ(game().LocalName(), shown);
  EXPECT_FALSE(PreferenceStore::Instance().HasKey("NickName")) << "a drawn name is not stored";
  EXPECT_EQ(PreferenceStore::Instance().GetString("ServerAddress"), "127.0.0.1:" + std::to_string(server->port()));
}

TEST_F(LobbyAndRoom, ATypedNameIsStoredAndUsedAfterARestart) {
  EnterLobby();
  Type(N::kNameInput, "Robin");
  EXPECT_EQ(PreferenceStore::Instance().GetString("NickName"), "Robin");
  EXPECT_EQ(game().LocalName(), "Robin");

  // A restart: the stores are read afresh, the menu built anew, the connection made again.
  OnlineService::Reset();
  PreferenceStore::ResetForTests();
  ConnectThroughJoin();
  EXPECT_EQ(Find(N::kNameInput).GetComponent<InputField>()->text(), "Robin");
  TestClient& other = OtherInRoom("Sam", "Court");
  Click(N::kLobbyConnectButton);
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 1; }));
  Click("RoomListing");
  ASSERT_TRUE(FramesUntil([&] { return other.client.PlayerList().size() == 2; }));
  // Sam created the room and holds index 0, so the player who joined is at index 1.
  EXPECT_EQ(other.client.PlayerList()[1].name, "Robin") << "others see the stored name";
}

TEST_F(LobbyAndRoom, AnEmptyStoredNameCountsAsNone) {
  // The key exists but holds nothing, so a check for the key alone would not lead to a drawn name.
  PreferenceStore::Instance().SetString("NickName", "");
  ConnectThroughJoin();
  EXPECT_EQ(Find(N::kNameInput).GetComponent<InputField>()->text().rfind("Player ", 0), 0u);
}

TEST_F(LobbyAndRoom, AnUpdatedRoomMovesToTheEndAndAClosedRoomLeaves) {
  // The 3 is the room's size, seen in "Alpha 1/3"; Beta is made without one and shows 2.
  TestClient& ana = OtherInRoom("Ana", "Alpha", 3);
  OtherInRoom("Bo", "Beta");
  EnterLobby();
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 2; }));
  EXPECT_EQ(ListedRooms(), (std::vector<std::string>{"Alpha 1/3", "Beta 1/2"}));

  TestClient& cy = Other("Cy");
  cy.client.JoinRoom("Alpha");
  // The number of rows stays at 2 through the update, so the wait looks at the last row's text
  // instead. Reading back() needs a row to be there, which the wait for two rows has made sure of.
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().back() == "Alpha 2/3"; }));
  EXPECT_EQ(ListedRooms(), (std::vector<std::string>{"Beta 1/2", "Alpha 2/3"}));
  auto* lobby = scene().FindComponent<CustomMatchmakingLobbyController>();
  // The controller's own list must keep the same order as the rows on screen, with the updated
  // Alpha moved behind Beta.
  ASSERT_EQ(lobby->roomListings.size(), 2u);
  EXPECT_EQ(lobby->roomListings[0].name, "Beta");

  // Alpha still exists with two players in it; being closed is enough to take it off the list.
  ana.client.SetRoomOpen(false);  // the master starts its match
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 1; }));
  EXPECT_EQ(ListedRooms(), std::vector<std::string>{"Beta 1/2"});
  EXPECT_EQ(lobby->roomListings.size(), 1u);
}

TEST_F(LobbyAndRoom, TheCreatorGetsTheStartButtonAndAJoinerDoesNot) {
  EnterLobby();
  Type(N::kRoomNameInput, "Smash Hall");
  Type(N::kRoomSizeInput, "2");
  Click("CreateRoomButton");
  EXPECT_TRUE(Log::Contains("Creating room now", LogLevel::Debug));
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
  EXPECT_FALSE(Find(N::kLobby).activeSelf());
  EXPECT_EQ(TextOf(N::kRoomNameDisplay), "Smash Hall");
  EXPECT_TRUE(Find(N::kStartButton).activeSelf());
  EXPECT_EQ(ListedPlayers().size(), 1u);

  TestClient& joiner = Other("Jo");
  joiner.client.JoinRoom("Smash Hall");
  // The creator's screen learns of the joiner from the server, so the second row is waited for.
  ASSERT_TRUE(FramesUntil([&] { return ListedPlayers().size() == 2; }));
  EXPECT_EQ(ListedPlayers()[1], "Jo");
  EXPECT_FALSE(joiner.client.IsMasterClient());
  EXPECT_TRUE(game().IsMasterClient());
}

TEST_F(LobbyAndRoom, TheRemainingPlayerGetsTheStartButtonWhenTheMasterLeaves) {
  TestClient& creator = OtherInRoom("Creator", "Court");
  // A fatal failure inside a helper only returns from that helper; the wrapper ends this test too.
  ASSERT_NO_FATAL_FAILURE(JoinTheListedRoom());
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
  EXPECT_FALSE(Find(N::kStartButton).activeSelf());
  EXPECT_EQ(ListedPlayers(), (std::vector<std::string>{"Creator", game().LocalName()}));

  // The button is hidden, and its action does nothing on a client that is not the master.
  scene().FindComponent<CustomMatchmakingRoomController>()->StartGameOnClick();
  // Gives a wrongly started match time to show. The open room, seen from the creator's client,
  // then proves that the start did not reach the server either.
  Frames(10);
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  EXPECT_TRUE(creator.client.currentRoom()->open);
  creator.client.LeaveRoom();
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kStartButton).activeSelf(); }));
  EXPECT_EQ(ListedPlayers(), std::vector<std::string>{game().LocalName()});
}

TEST_F(LobbyAndRoom, BackLandsInTheLobbyAndRefreshesOneSecondLater) {
  TestClient& leaving = OtherInRoom("Leaving", "Gone Soon");
  EnterLobby();
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms().size() == 1; }));
  Type(N::kRoomNameInput, "Mine");
  Click("CreateRoomButton");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));

  Click(N::kRoomBackButton);
  EXPECT_TRUE(Find(N::kLobby).activeSelf());
  EXPECT_FALSE(Find(N::kRoom).activeSelf());
  EXPECT_FALSE(game().InRoom());
  EXPECT_FALSE(game().InLobby());
  // While we are out of the lobby one room comes and one goes.
  OtherInRoom("Late", "Late Room");
  leaving.client.LeaveRoom();
  // With a step of 1/60 s, for example, 40 frames are about 0.67 s and the 25 below bring it to
  // 65, about 1.08 s. Another step, or more frames in between, would need new counts.
  Frames(40);  // well under a second of game time
  EXPECT_FALSE(game().InLobby());
  EXPECT_EQ(ListedRooms(), std::vector<std::string>{"Gone Soon 1/2"}) << "the list waits for the new join";
  Frames(25);  // past one second
  EXPECT_TRUE(game().InLobby());
  // The new join replaces the whole list: neither "Gone Soon" nor the player's own "Mine" remains,
  // as both lost their last player.
  ASSERT_TRUE(FramesUntil([&] { return ListedRooms() == std::vector<std::string>{"Late Room 1/2"}; }));
}

TEST_F(LobbyAndRoom, ATakenRoomNameIsLoggedAndTheLobbyStays) {
  OtherInRoom("Ana", "Taken");
  EnterLobby();
  Type(N::kRoomNameInput, "Taken");
  Click("CreateRoomButton");
  ASSERT_TRUE(FramesUntil([&] {
    return Log::Contains("Tried to create a new room but failed, there must already be a room with the same name",
                         LogLevel::Debug);
  }));
  EXPECT_TRUE(Find(N::kLobby).activeSelf());
  EXPECT_FALSE(game().InRoom());
}

TEST_F(LobbyAndRoom, RoomSizeTextThatIsNotAWholeNumberKeepsTheSize) {
  EnterLobby();
  auto* lobby = scene().FindComponent<CustomMatchmakingLobbyController>();
  struct Case {
    const char* typed;
    int size;
  };
  // The cases share one controller and their order matters: "x" and the empty text keep the 4 set
  // before them, and "-" keeps the 3.
  const Case cases[] = {{"4", 4}, {"x", 4}, {"", 4}, {"3", 3}, {"-", 3}};
  for (const Case& c : cases) {
    lobby->OnRoomSizeInputChanged(c.typed);
    EXPECT_EQ(lobby->roomSize, c.size) << '"' << c.typed << '"';
  }
}

TEST_F(LobbyAndRoom, TheMastersStartLoadsTheMatchOnEveryDevice) {
  EnterLobby();
  Type(N::kRoomNameInput, "Final");
  Click("CreateRoomButton");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
  TestClient& friendClient = Other("Friend");
  std::vector<int> friendLoads;
  // The friend has no engine, so its scene loader only records the index it is told to load. Both
  // settings are made before joining, so that they are in place when the master starts.
  friendClient.client.automaticallySyncScene = true;
  friendClient.client.SetSceneLoader([&](int i) { friendLoads.push_back(i); });
  friendClient.client.JoinRoom("Final");
  ASSERT_TRUE(FramesUntil([&] { return ListedPlayers().size() == 2; }));

  Click(N::kStartButton);
  // The two devices may load on different frames, so the wait ends only when both have done so.
  ASSERT_TRUE(FramesUntil([&] { return engine.scenes().activeIndex() == kOnlineMatchScene && !friendLoads.empty(); }));
  EXPECT_EQ(friendLoads, std::vector<int>{kOnlineMatchScene});
  EXPECT_FALSE(friendClient.client.currentRoom()->open) << "nobody else can join a started match";
  EXPECT_TRUE(NetworkController::networkMode);
  // This static flag would otherwise carry over into later tests in the same process.
  NetworkController::networkMode = false;
}

TEST_F(LobbyAndRoom, AJoinerFollowsTheMasterIntoTheMatch) {
  TestClient& master = OtherInRoom("Master", "Court");
  ASSERT_NO_FATAL_FAILURE(JoinTheListedRoom());
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));
  // Does by hand what the START button does for a local master: the room is closed, then the level
  // is loaded for everyone in it.
  master.client.SetRoomOpen(false);
  master.client.LoadLevel(kOnlineMatchScene);
  ASSERT_TRUE(FramesUntil([&] { return engine.scenes().activeIndex() == kOnlineMatchScene; }));
  EXPECT_TRUE(game().InRoom()) << "the room lives on into the match";
  ASSERT_TRUE(FramesUntil([&] { return TextOf(OnlineMatchNames::kPlayers) == "Master  VS  " + game().LocalName(); }));
  // The in-match menu's return leaves the room for the lobby.
  Click(MatchHudNames::kMenuButton);
  Click(MatchHudNames::kReturnToMenu);
  Frames(2);
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  EXPECT_FALSE(game().InRoom());
  // No reset is needed at the end of this test, because returning to the menu has cleared the
  // flag.
  EXPECT_FALSE(NetworkController::networkMode);
  // The menu opens on the lobby again, with the room list of a fresh lobby join.
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobby).activeSelf(); }));
  EXPECT_TRUE(game().InLobby());
}

TEST_F(LobbyAndRoom, HostOnThisComputerServesAFriend) {
  OpenMenu();
  Click("TitleScreen ONLINE");
  Click("HostButton");
  ASSERT_TRUE(OnlineService::hosting());
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kLobbyConnectButton).activeSelf(); }));
  EXPECT_TRUE(Log::Contains("We are now connected to the home server!", LogLevel::Debug));
  EXPECT_NE(TextOf(N::kHostInfo).find(":" + std::to_string(OnlineService::hostedPort())), std::string::npos);
  Click(N::kLobbyConnectButton);
  Type(N::kRoomNameInput, "Home");
  Click("CreateRoomButton");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRoom).activeSelf(); }));

  // The guest must connect to the port hosted by the menu, so it is set up by hand. The vector
  // holds pointers, so the reference below stays valid if others grows.
  others.push_back(std::make_unique<TestClient>());
  TestClient& guest = *others.back();
  guest.client.SetLocalName("Guest");
  guest.client.Connect("127.0.0.1", OnlineService::hostedPort());
  // Joining a room needs a finished connection, so the guest's connected callback is awaited
  // first.
  ASSERT_TRUE(FramesUntil([&] { return guest.heard.connected == 1; }));
  guest.client.JoinRoom("Home");
  ASSERT_TRUE(FramesUntil([&] { return ListedPlayers().size() == 2; }));
  EXPECT_EQ(ListedPlayers()[1], "Guest");
}

TEST_F(LobbyAndRoom, AFailedConnectionSaysSoAndOffersToTryAgain) {
  OpenMenu();
  // A short limit keeps both failing attempts brief; it is set before the first of them starts.
  game().connectTimeoutMs = 300;
  Click("TitleScreen ONLINE");
  Click("JoinButton");
  Type(N::kAddressInput, "nonsense address");
  Click("ConnectButton");
  // Text that cannot be read as an address is refused on the JOIN screen at once, so there is
  // nothing to wait for.
  EXPECT_EQ(TextOf(N::kJoinStatus), "Type an address as host or host:port.");
  Type(N::kAddressInput, "127.0.0.1:1");
  Click("ConnectButton");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRetryButton).activeSelf(); }));
  EXPECT_EQ(TextOf(N::kConnectStatus), "Could not reach 127.0.0.1:1.");
  EXPECT_FALSE(Find(N::kLobbyConnectButton).activeSelf());
  // The retry uses the address of the failed attempt; nothing is typed again.
  Click(N::kRetryButton);
  EXPECT_EQ(TextOf(N::kConnectStatus), "CONNECTING TO 127.0.0.1:1 ...");
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kRetryButton).activeSelf(); }));
}

TEST_F(LobbyAndRoom, ADroppedConnectionComesBackToTheConnectScreen) {
  EnterLobby();
  // The pointer is null from here on, so nothing later in this test may use server->port().
  server.reset();  // the server goes away
  ASSERT_TRUE(FramesUntil([&] { return Find(N::kConnect).activeSelf(); }));
  EXPECT_FALSE(Find(N::kLobby).activeSelf());
  // A lost connection has its own text, distinct from the "Could not reach" of one that was never
  // made.
  EXPECT_EQ(TextOf(N::kConnectStatus), "The server was shut down.");
  EXPECT_TRUE(Find(N::kRetryButton).activeSelf());
}

}  // namespace
}  // namespace rp::test
