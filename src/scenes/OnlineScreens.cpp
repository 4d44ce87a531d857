/*
 * Builds the menu's online screens and ties their buttons, fields and texts to the lobby, room and
 * network controllers. Hosting or joining picks a server and then goes through one shared
 * connectNow, which resets the connect screen and starts the NetworkController; ENTER LOBBY there
 * hands over to the lobby controller. BuildOnlineScreens makes the controllers before the screens,
 * and the connect screen before the others that need its connectNow. The callbacks outlive these
 * functions, so they hold scene objects, never the builder. WireOnlineRematch comes later: it
 * looks up the finished result screen and the ReopenLobby made here.
 */
#include "scenes/OnlineScreens.h"

#include <functional>
#include <memory>
#include <string>

#include "menus/MainMenu.h"
#include "menus/OptionMenus.h"
#include "online/CustomMatchmakingLobbyController.h"
#include "online/CustomMatchmakingRoomController.h"
#include "online/LanHostsList.h"
#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "online/OnlineRematch.h"
#include "online/RoomButton.h"
#include "onlinematch/RejoinOffer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/net/NameRules.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/ScrollingStack.h"
#include "platform/ui/VerticalStack.h"
#include "presentation/ResultPanel.h"
#include "scoring/MatchResult.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuScreens.h"
#include "scenes/MenuWidgets.h"

namespace rp {
namespace {

using N = OnlineScreenNames;
using widgets::MakeButton;
using widgets::MakeElement;
using widgets::MakeLabel;
using widgets::MakePanel;

const glm::vec4 kPanelColour = theme::Rgb(8, 14, 28, 0.84f);
const glm::vec4 kListColour = theme::Rgb(3, 8, 20, 0.72f);
constexpr glm::vec2 kWideButton{460.0f, 56.0f};
constexpr glm::vec2 kHalfButton{260.0f, 56.0f};

// Lays out screens in one style. It lives on the stack of BuildOnlineScreens, so a callback must
// capture what it refers to (the menu, the MenuScreens) and never the builder itself, which is
// gone by the time a button is pressed.
class Screens {
 public:
  Screens(Object& canvas, MenuScreens& screens, MainMenu& menu) : canvas_(canvas), screens_(screens), menu_(menu) {}

  // The title's height follows the panel's: a 520-unit panel puts it at 520 / 2 - 50 = 210, which
  // is 40 below the panel's top edge at 250, the panel being centred 10 below the middle. The
  // screen is registered while it still lacks its own contents.
  Object& Screen(const std::string& name, const std::string& title, glm::vec2 panel) {
    Object& screen = MakeElement(canvas_, name, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    MakePanel(screen, name + " Panel", {0, -10}, panel, kPanelColour);
    MakeLabel(screen, name + " Title", title, {0, panel.y * 0.5f - 50.0f}, {700, 60}, theme::kTitleFontSize,
              TextAlignment::MiddleCenter, true);
    screens_.Add(screen);
    return screen;
  }

  // The click sound comes before the action, so it is asked for even when the action changes
  // screens. Buttons made with widgets::MakeButton directly skip this and must play the sound
  // themselves.
  widgets::ButtonParts Button(Object& screen, const std::string& name, const std::string& caption, glm::vec2 at,
                              glm::vec2 size, std::function<void()> action, bool first = false) {
    MainMenu* menu = &menu_;
    widgets::ButtonParts parts = MakeButton(screen, name, caption, at, size, [menu, action = std::move(action)] {
      menu->ClickSound();
      action();
    }, 28.0f);
    if (first) screen.AddComponent<FirstSelected>().FirstObject = parts.object;
    return parts;
  }

  Text& Line(Object& screen, const std::string& name, const std::string& text, glm::vec2 at, float size = 24.0f) {
    return MakeLabel(screen, name, text, at, {900, 40}, size);
  }

  // Treats `at` as the middle of caption and field together: the caption spans -295 to -55 from it
  // and the field -45 to 295, leaving a gap of 10. Changing one width means moving both offsets.
  InputField& Input(Object& screen, const std::string& name, const std::string& caption, glm::vec2 at,
                    const std::string& placeholder, std::size_t limit) {
    MakeLabel(screen, name + " Caption", caption, at + glm::vec2(-175, 0), {240, 50}, 24.0f, TextAlignment::MiddleRight);
    return ui::CreateInputField(screen.scene(), screen, name, UiPlace::At({0.5f, 0.5f}, at + glm::vec2(125, 0), {340, 50}),
                                placeholder, limit);
  }

  MenuScreens& screens() { return screens_; }

 private:
  Object& canvas_;
  MenuScreens& screens_;
  MainMenu& menu_;
};

// One room of the lobby's list: the room's name on the left, players/size on the right.
// Made straight under the list's container, where it stays.
Template RoomListingTemplate(MainMenu& menu, Object& container) {
  MainMenu* click = &menu;
  Object* under = &container;
  return [click, under](Scene&) -> Object& {
    // Made without an action because the click needs the RoomButton, which can only be added once
    // the entry exists; the listener below supplies it.
    widgets::ButtonParts parts = MakeButton(*under, "RoomListing", "", {0, 0}, {520, 46}, nullptr);
    Object& entry = *parts.object;
    auto& room = entry.AddComponent<RoomButton>();
    room.nameText = &MakeLabel(entry, "RoomName", "", {-40, 0}, {400, 40}, 24.0f, TextAlignment::MiddleLeft);
    room.sizeText = &MakeLabel(entry, "RoomSize", "", {200, 0}, {100, 40}, 24.0f, TextAlignment::MiddleRight);
    parts.button->onClick.AddListener([click, &room] {
      click->ClickSound();
      room.JoinRoomOnClick();
    });
    return entry;
  };
}

// One player of the room's list; its first child carries the name.
Template PlayerListingTemplate(Object& container) {
  Object* under = &container;
  return [under](Scene&) -> Object& {
    Object& entry = MakeElement(*under, "PlayerListing", {0.5f, 0.5f}, {0, 0}, {460, 40});
    MakeLabel(entry, "PlayerName", "", {0, 0}, {460, 40}, 26.0f);
    return entry;
  };
}

// Back to the lobby from outside the online screens (after an online match): connects
// afresh and enters the lobby as soon as the connection stands.
class ReopenLobby : public Component {
 public:
  std::function<void()> connect;
  std::function<void()> enterLobby;
  // Its becoming active is the sign that the connection stands. It has to be the button that
  // connectNow hides, or a state left from an earlier connection would count as the new one.
  Object* enterButton = nullptr;
  bool onStart = false;  // the menu opened straight after an online match that ended early
  // Safe to call from a screen or from OnStart: it only notes the wish and starts connecting, and
  // OnFrame does the rest.
  void Go() {
    pending_ = true;
    if (connect) connect();
  }
  void OnStart() override {
    if (onStart) Go();
  }
  void OnFrame() override {
    // Polls with no time limit. After a failed attempt pending_ stays set, so a later TRY AGAIN
    // that brings the button up also goes straight into the lobby.
    if (!pending_ || !enterButton || !enterButton->activeSelf()) return;
    // Cleared before the call, so one Go enters the lobby once even though the button may stay
    // active for more frames.
    pending_ = false;
    if (enterLobby) enterLobby();
  }

 private:
  bool pending_ = false;
};

// What the connect screen gives the others: its message and its ENTER LOBBY (which the lobby
// and a return after a match follow), and the way to start a connection from a screen.
using ConnectFrom = std::function<void(const char* from)>;
struct ConnectScreen {
  Object* load = nullptr;
  Object* enter = nullptr;
  ConnectFrom connectNow;
};

// Returns the pieces the other builders need. The scene keeps the objects, so the pointers and
// captured references stay usable only as long as the menu's canvas does.
ConnectScreen BuildConnectScreen(Screens& b, NetworkController& network, CustomMatchmakingLobbyController& lobby) {
  MenuScreens* screens = &b.screens();
  // Connecting, and what became of it. `cameFrom` is the screen its BACK returns to: JOIN
  // for a typed address (to edit it), ONLINE for hosting.
  auto cameFrom = std::make_shared<std::string>(N::kOnline);
  Object& connect = b.Screen(N::kConnect, "ONLINE", {760, 520});
  network.statusText = &b.Line(connect, N::kConnectStatus, "", {0, 130}, 26.0f);
  Text& hostInfo = b.Line(connect, N::kHostInfo, "", {0, 80}, 22.0f);
  // Takes the same spot as ENTER LOBBY, so whoever turns one on must turn the other off.
  Object& load = MakeLabel(connect, N::kLoadButton, "PLEASE WAIT", {0, 10}, {460, 56}, 28.0f).object();
  Object& enter = *b.Button(connect, N::kLobbyConnectButton, "ENTER LOBBY", {0, 10}, kWideButton,
                            [&lobby] { lobby.JoinLobbyOnClick(); }).object;
  Object& retry = *b.Button(connect, N::kRetryButton, "TRY AGAIN", {0, -56}, kWideButton, [&network, &load, &enter] {
                     load.SetActive(true);
                     enter.SetActive(false);
                     network.RetryOnClick();
                   }).object;
  // Leaving the connect screen ends the connection and the hosting: nothing it said holds
  // any more, so its lines are cleared with them.
  const auto leaveOnline = [screens, &network, &load, &enter, &retry, &hostInfo, cameFrom] {
    // The client lets go before the hosting stops, since a hosting device is itself connected to
    // the server it runs.
    OnlineService::Client().Disconnect();
    OnlineService::StopHosting();
    // Back to the state BuildOnlineScreens left it in, so that the next connectNow activates it
    // anew.
    network.object().SetActive(false);
    network.statusText->text.clear();
    hostInfo.text.clear();
    load.SetActive(true);
    enter.SetActive(false);
    retry.SetActive(false);
    screens->BackTo(*cameFrom);
  };
  Object& connectBack = *b.Button(connect, "ConnectBack", "BACK", {0, -190}, kWideButton, leaveOnline).object;
  // The back action is the same function as the BACK button, so neither way out leaves a
  // connection or a hosted server running.
  screens->SetBackAction(N::kConnect, leaveOnline);
  // Listed in order of preference. BACK closes the list because nothing here hides it, so there is
  // an active candidate even while connecting, when the other two are off.
  connect.AddComponent<FirstShownSelected>().candidates = {&enter, &retry, &connectBack};
  enter.SetActive(false);
  retry.SetActive(false);
  network.retryButton = &retry;
  lobby.lobbyConnectButton = &enter;
  lobby.loadButton = &load;
  lobby.mainPanel = &connect;

  // Starts a fresh connection to the chosen server, from the screen named `from`.
  const auto connectNow = [screens, &network, &load, &enter, &hostInfo, cameFrom](const char* from) {
    *cameFrom = from;
    // Undoes what the last attempt left. Hiding ENTER LOBBY matters most: ReopenLobby would
    // otherwise take the old button for a finished connection.
    load.SetActive(true);
    enter.SetActive(false);
    // Read at this moment, so callers must start or stop hosting before connectNow. With no LAN
    // address and port 5000 the line ends in "THIS COMPUTER:5000"; when joining, it is empty.
    hostInfo.text = OnlineService::hosting()
                        ? "HOSTING - FRIENDS JOIN " +
                              (OnlineService::LanAddress().empty() ? std::string("THIS COMPUTER")
                                                                   : OnlineService::LanAddress()) +
                              ":" + std::to_string(OnlineService::hostedPort())
                        : "";
    screens->Show(N::kConnect);
    // Activated before Connect, because the object starts inactive and leaveOnline switches it off
    // again.
    network.object().SetActive(true);
    network.Connect();
  };

  return {&load, &enter, connectNow};
}

void BuildOnlineScreen(Screens& b, const ConnectFrom& connectNow) {
  MenuScreens* screens = &b.screens();
  // ONLINE: host or join. Its BACK always leads to the title screen.
  Object& online = b.Screen(N::kOnline, "ONLINE", {620, 440});
  Text& onlineStatus = b.Line(online, N::kOnlineStatus, "", {0, -120}, 22.0f);
  b.Button(online, "HostButton", "HOST ON THIS COMPUTER", {0, 90}, kWideButton, [connectNow, &onlineStatus] {
    std::string error;
    // A failure stays on this screen with the reason shown, leaving the chosen server as it was.
    if (!OnlineService::StartHosting(&error)) {
      onlineStatus.text = "Could not host: " + error;
      return;
    }
    onlineStatus.text.clear();
    // The port is asked for only after StartHosting has succeeded. The host then joins its own
    // server over loopback, by the same route as a guest.
    OnlineService::SetTarget(net::ServerAddress{"127.0.0.1", OnlineService::hostedPort()});
    connectNow(N::kOnline);
  }, true);
  // Clears the line so that an old hosting error is not waiting when ONLINE is opened again.
  const auto toTitle = [screens, &onlineStatus] {
    onlineStatus.text.clear();
    screens->BackTo(MenuNames::kTitleScreen);
  };
  b.Button(online, "JoinButton", "JOIN", {0, 24}, kWideButton, [screens] { screens->Show(N::kJoin); });
  b.Button(online, "OnlineBack", "BACK", {0, -42}, kWideButton, toTitle);
  screens->SetBackAction(N::kOnline, toTitle);

}

// Three ways lead to a connection here: a row of the found hosts, CONNECT, and Enter in the field.
// All end in connectToTyped, so the checks and the saving are in one place.
void BuildJoinScreen(Screens& b, MainMenu& menu, const ConnectFrom& connectNow) {
  MenuScreens* screens = &b.screens();
  // JOIN: the games found on this network, then an address, remembered for next time. The
  // field has the focus; Enter in it connects.
  Object& join = b.Screen(N::kJoin, "JOIN A GAME", {900, 600});
  auto& found = join.AddComponent<LanHostsList>();
  for (int i = 0; i < kLanHostsShown; ++i) {
    // Rows sit at 170, 118 and 66. The lowest reaches down to 43 and the address field up to 25,
    // so a fourth row at 14 would cover the field. The rows get no action here; LanHostsList
    // receives their parts instead.
    widgets::ButtonParts row = MakeButton(join, std::string(N::kLanHost) + " " + std::to_string(i), "",
                                          {0, 170.0f - 52.0f * float(i)}, {820, 46}, nullptr, 22.0f);
    found.rows.push_back({row.object, row.button, row.label});
  }
  InputField& address = b.Input(join, N::kAddressInput, "ADDRESS", {0, 0}, "host or host:port", 64);
  join.AddComponent<FirstSelected>().FirstObject = &address.object();
  const std::optional<net::ServerAddress>& given = OnlineService::commandLineServer();
  // A server given on the command line wins over the remembered one. It is only filled in, not
  // stored, until a connection is made with it.
  address.SetTextWithoutNotify(given ? given->Text()
                                     : PreferenceStore::Instance().GetString(OnlineService::kServerAddressKey));
  Text& joinStatus = b.Line(join, N::kJoinStatus, "", {0, -210}, 22.0f);
  const auto connectToTyped = [connectNow, &address, &joinStatus] {
    // Text that does not parse returns before anything changes: the remembered address, any
    // hosting and the current target all stay.
    const std::optional<net::ServerAddress> parsed = net::ParseServerAddress(address.text());
    if (!parsed) {
      joinStatus.text = "Type an address as host or host:port.";
      return;
    }
    joinStatus.text.clear();
    PreferenceStore::Instance().SetString(OnlineService::kServerAddressKey, address.text());
    // Joining elsewhere ends hosting here, which also keeps the host line empty in the connectNow
    // below.
    OnlineService::StopHosting();
    OnlineService::SetTarget(parsed);
    connectNow(N::kJoin);
  };
  b.Button(join, "ConnectButton", "CONNECT", {0, -70}, kWideButton, connectToTyped);
  // Puts the host into the field first, so a picked host is parsed and remembered like a typed one
  // and is there to edit after BACK.
  found.join = [menu = &menu, &address, connectToTyped](const std::string& host) {
    menu->ClickSound();
    address.SetText(host);
    connectToTyped();
  };
  address.onSubmit.AddListener([menu = &menu, connectToTyped](const std::string&) {
    menu->ClickSound();
    connectToTyped();
  });
  const auto joinBack = [screens, &joinStatus] {
    joinStatus.text.clear();
    screens->BackTo(N::kOnline);
  };
  b.Button(join, "JoinBack", "BACK", {0, -136}, kWideButton, joinBack);
  screens->SetBackAction(N::kJoin, joinBack);

}

void BuildLobbyScreen(Screens& b, MainMenu& menu, CustomMatchmakingLobbyController& lobby,
                      CustomMatchmakingRoomController& room) {
  // The lobby.
  Object& lobbyScreen = b.Screen(N::kLobby, "LOBBY", {1100, 640});
  // Both controllers get the same lobby panel, as each has a part in showing or leaving it.
  lobby.lobbyPanel = &lobbyScreen;
  room.lobbyPanel = &lobbyScreen;
  lobby.playerNameInput = &b.Input(lobbyScreen, N::kNameInput, "YOUR NAME", {-260, 200}, "name",
                                   net::kMaxPlayerNameCharacters);
  lobby.playerNameInput->onValueChanged.AddListener([&lobby](const std::string& n) { lobby.PlayerNameUpdateInputChanged(n); });
  MakePanel(lobbyScreen, "RoomsBackdrop", {-230, -60}, {560, 420}, kListColour);
  lobby.roomsCaption = &MakeLabel(lobbyScreen, N::kRoomsCaption, "NO ROOMS YET - MAKE ONE", {-230, 130}, {540, 36}, 22.0f);
  Object& rooms = MakeElement(lobbyScreen, N::kRoomsContainer, {0.5f, 0.5f}, {-230, -60}, {540, 400});
  auto& roomsStack = rooms.AddComponent<ScrollingStack>();
  // The 7 rows shown, 50 apart and 46 high, need 6 * 50 + 46 = 346 of the container's 400 units.
  // Changing kRoomsShown or the row height means checking this sum again.
  roomsStack.top = 150.0f;
  roomsStack.step = 50.0f;
  roomsStack.visible = kRoomsShown;
  lobby.roomsStack = &roomsStack;
  lobby.roomsContainer = &rooms.transform;
  lobby.roomListingPrefab = RoomListingTemplate(menu, rooms);
  MakeLabel(lobbyScreen, "NewRoomCaption", "NEW ROOM", {300, 130}, {400, 40}, 26.0f, TextAlignment::MiddleCenter, true);
  InputField& roomName = b.Input(lobbyScreen, N::kRoomNameInput, "NAME", {260, 60}, "any", net::kMaxRoomNameCharacters);
  roomName.onValueChanged.AddListener([&lobby](const std::string& t) { lobby.RoomNameInputChanged(t); });
  // Takes at most 2 characters and passes on the raw text, so reading it as a number is left to
  // the controller.
  InputField& roomSize = b.Input(lobbyScreen, N::kRoomSizeInput, "PLAYERS", {260, -6}, "2", 2);
  roomSize.onValueChanged.AddListener([&lobby](const std::string& t) { lobby.OnRoomSizeInputChanged(t); });
  b.Button(lobbyScreen, "CreateRoomButton", "CREATE ROOM", {300, -90}, kHalfButton, [&lobby] { lobby.CreateRoomOnClick(); },
           true);
  const auto cancel = [&lobby] { lobby.MatchmakingCancelOnClick(); };
  b.Button(lobbyScreen, "CancelButton", "CANCEL", {300, -160}, kHalfButton, cancel);
  b.screens().SetBackAction(N::kLobby, cancel);
  lobby.statusText = &MakeLabel(lobbyScreen, N::kLobbyStatus, "", {0, -300}, {1060, 36}, 22.0f);

}

void BuildRoomScreen(Screens& b, CustomMatchmakingRoomController& room) {
  // The room.
  Object& roomScreen = b.Screen(N::kRoom, "ROOM", {760, 600});
  room.roomPanel = &roomScreen;
  room.roomNameDisplay = &b.Line(roomScreen, N::kRoomNameDisplay, "", {0, 190}, 30.0f);
  MakePanel(roomScreen, "PlayersBackdrop", {0, 20}, {500, 280}, kListColour);
  Object& players = MakeElement(roomScreen, N::kPlayersContainer, {0.5f, 0.5f}, {0, 20}, {480, 260});
  auto& playersStack = players.AddComponent<VerticalStack>();
  // Entries are 40 high, so one centred at 110 touches the top of the 260-unit container at 130.
  // At 44 apart, six fit, the last centred at -110.
  playersStack.top = 110.0f;
  playersStack.step = 44.0f;
  room.playersContainer = &players.transform;
  room.playerListingPrefab = PlayerListingTemplate(players);
  room.startButton = b.Button(roomScreen, N::kStartButton, "START MATCH", {0, -170}, kHalfButton,
                              [&room] { room.StartGameOnClick(); }).object;
  const auto back = [&room] { room.BackOnClick(); };
  // BACK takes the first selection here, not START MATCH.
  b.Button(roomScreen, N::kRoomBackButton, "BACK", {0, -236}, kHalfButton, back, true);
  b.screens().SetBackAction(N::kRoom, back);

}

}  // namespace

void BuildOnlineScreens(Object& canvas, MenuScreens& menuScreens, MainMenu& menu) {
  Scene& scene = canvas.scene();
  Screens b(canvas, menuScreens, menu);
  MenuScreens* screens = &menuScreens;

  // The controllers come first because the builders below store references to them in button
  // callbacks.
  Object& controllers = scene.CreateObject(N::kControllers);
  auto& lobby = controllers.AddComponent<CustomMatchmakingLobbyController>();
  auto& room = controllers.AddComponent<CustomMatchmakingRoomController>();
  room.multiPlayerSceneIndex = kOnlineMatchScene;
  // The rejoin offer gets the same scene index as the room controller, so both lead to the same
  // match scene.
  online::SharedRejoinOffer().matchScene = kOnlineMatchScene;
  // Inactive until HOST or JOIN: its start is the connection's start.
  Object& networkObject = scene.CreateObject(N::kNetwork);
  networkObject.SetActive(false);
  auto& network = networkObject.AddComponent<NetworkController>();

  const ConnectScreen connect = BuildConnectScreen(b, network, lobby);
  const ConnectFrom connectNow = connect.connectNow;
  // Taken out as references to the objects, since the callback below outlives the local
  // ConnectScreen.
  Object& load = *connect.load;
  Object& enter = *connect.enter;
  BuildOnlineScreen(b, connectNow);
  BuildJoinScreen(b, menu, connectNow);
  BuildLobbyScreen(b, menu, lobby, room);
  BuildRoomScreen(b, room);

  // A failure on any online screen comes back to the connect screen, which says what
  // happened and offers to try again.
  network.showConnectScreen = [screens, &load, &enter] {
    load.SetActive(false);
    enter.SetActive(false);
    screens->BackTo(N::kConnect);
  };

  // Back from an online match: straight to the lobby again.
  auto& reopen = controllers.AddComponent<ReopenLobby>();
  // Sets no target, so it connects to the server OnlineService already holds. Naming ONLINE makes
  // that the screen BACK returns to.
  reopen.connect = [connectNow] { connectNow(N::kOnline); };
  reopen.enterLobby = [&lobby] { lobby.JoinLobbyOnClick(); };
  reopen.enterButton = &enter;
  reopen.onStart = OnlineService::TakeOpenLobbyOnMenu();
}

// Must run after BuildOnlineScreens, which makes the ReopenLobby, and after the result screen. It
// changes nothing unless the match to show was an online one.
void WireOnlineRematch(Scene& scene, MenuScreens& screens) {
  if (!LastMatch::toShow || !LastMatch::toShow->setup.online) return;
  auto* panel = scene.FindComponent<ResultPanel>();
  auto* reopen = scene.FindComponent<ReopenLobby>();
  Object* result = scene.FindAny(MenuNames::kResultScreen);
  // These names are put together as the result screen's own builder does; if they drift apart the
  // lookup finds nothing and the return below leaves the screen's ordinary buttons in place.
  Object* again = scene.FindAny(std::string(MenuNames::kResultScreen) + " PLAY AGAIN");
  Object* leave = scene.FindAny(std::string(MenuNames::kResultScreen) + " MENU");
  if (!panel || !reopen || !result || !again || !leave) return;
  auto& rematch = result->AddComponent<OnlineRematch>();
  rematch.matchScene = kOnlineMatchScene;
  rematch.line = &MakeLabel(*result, N::kRematchLine, "", {0, -80}, {680, 34}, 24.0f);
  // The caption is optional: without a child of that name the rematch still works, but caption is
  // left unset.
  if (Object* text = again->FindChild(again->name + " Label")) rematch.caption = text->GetComponent<Text>();
  rematch.toLobby = [reopen] {
    // Leaves the old room before the fresh connection starts.
    OnlineService::Client().LeaveRoom();
    reopen->Go();
  };
  panel->playAgainOnline = [&rematch] { rematch.PlayAgainOnClick(); };
  if (auto* button = leave->GetComponent<Button>()) {
    // The button already has its ordinary action; left in, it would run together with the
    // rematch's own leaving.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&rematch] { rematch.LeaveOnClick(); });
  }
  screens.SetBackAction(MenuNames::kResultScreen, [&rematch] { rematch.LeaveOnClick(); });
}

}  // namespace rp
