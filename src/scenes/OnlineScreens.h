#pragma once
// The menu's online screens:
//   ONLINE → HOST ON THIS COMPUTER or JOIN (an address) → connecting → lobby → room
// with the online components wired to them.
#include <cstddef>
#include <cstdint>

namespace rp {

class MainMenu;
class MenuScreens;
class Object;
class Scene;

struct OnlineScreenNames {
  static constexpr const char* kOnline = "OnlineScreen";
  static constexpr const char* kJoin = "JoinScreen";
  static constexpr const char* kConnect = "ConnectScreen";
  static constexpr const char* kLobby = "LobbyScreen";
  static constexpr const char* kRoom = "RoomScreen";
  static constexpr const char* kControllers = "OnlineControllers";
  static constexpr const char* kNetwork = "NetworkController";
  static constexpr const char* kOnlineStatus = "OnlineStatus";
  static constexpr const char* kAddressInput = "ServerAddressInput";
  static constexpr const char* kJoinStatus = "JoinStatus";
  static constexpr const char* kLanHost = "LanHost";  // "LanHost 0" .. "LanHost 2"
  static constexpr const char* kConnectStatus = "ConnectStatus";
  static constexpr const char* kHostInfo = "HostInfo";
  static constexpr const char* kLoadButton = "LoadButton";
  static constexpr const char* kLobbyConnectButton = "LobbyConnectButton";
  static constexpr const char* kRetryButton = "RetryButton";
  static constexpr const char* kNameInput = "PlayerNameInput";
  static constexpr const char* kRoomsContainer = "RoomsContainer";
  static constexpr const char* kRoomsCaption = "RoomsCaption";
  static constexpr const char* kRoomNameInput = "RoomNameInput";
  static constexpr const char* kRoomSizeInput = "RoomSizeInput";
  static constexpr const char* kLobbyStatus = "LobbyStatus";
  static constexpr const char* kRematchLine = "RematchLine";
  static constexpr const char* kRoomNameDisplay = "RoomNameDisplay";
  static constexpr const char* kPlayersContainer = "PlayersContainer";
  static constexpr const char* kStartButton = "StartButton";
  static constexpr const char* kRoomBackButton = "RoomBackButton";
};

// Hosts found on the network that JOIN lists at once.
inline constexpr int kLanHostsShown = 3;

// Rooms the lobby's list shows at once; it scrolls through the rest.
inline constexpr std::size_t kRoomsShown = 7;

// Build index of the online match scene, the room screen's setting.
inline constexpr int kOnlineMatchScene = 3;

// Adds the screens under the menu's canvas; the title screen's ONLINE shows the first.
void BuildOnlineScreens(Object& canvas, MenuScreens& screens, MainMenu& menu);
// After an online match, the result screen's PLAY AGAIN asks the room for a rematch and its
// MENU leaves the room for the lobby. Called once the result screen is built.
void WireOnlineRematch(Scene& scene, MenuScreens& screens);

}  // namespace rp
