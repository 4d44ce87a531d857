#pragma once
// The lobby screen: the online name, the room list, the new room's name and size, create,
// cancel. The room list keeps `roomListings` and the buttons under `roomsContainer` one to
// one, in the same order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/net/NetListener.h"

namespace rp {

class InputField;
class Object;
class ScrollingStack;
class Text;
class Transform;

class CustomMatchmakingLobbyController : public Component, public net::NetListener {
 public:
  Object* lobbyConnectButton = nullptr;  // shown once connected
  Object* loadButton = nullptr;          // hidden once connected
  Object* lobbyPanel = nullptr;
  Object* mainPanel = nullptr;
  InputField* playerNameInput = nullptr;
  std::optional<std::string> roomName;  // none until typed: the service names the room
  std::int32_t roomSize = 2;
  std::vector<net::RoomInfo> roomListings;
  Transform* roomsContainer = nullptr;
  Template roomListingPrefab;  // one room button; carries a RoomButton
  // One line under the lobby: why a name, a room or a join was refused (here or by the
  // server, by the same rules), cleared by the next success.
  Text* statusText = nullptr;
  // Above the list: how many rooms there are, and which of them show when it scrolls.
  Text* roomsCaption = nullptr;
  ScrollingStack* roomsStack = nullptr;

  static constexpr const char* kNickNameKey = "NickName";

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  // "3 ROOMS - PRESS ONE TO JOIN"; "ROOMS 1-7 OF 12 - SCROLL FOR MORE" when they do not fit.
  static std::string RoomsCaption(std::size_t rooms, std::size_t first, std::size_t shown);

  void PlayerNameUpdateInputChanged(const std::string& name);
  void JoinLobbyOnClick();
  void RoomNameInputChanged(const std::string& text);
  void OnRoomSizeInputChanged(const std::string& text);
  void CreateRoomOnClick();
  void MatchmakingCancelOnClick();

  void OnConnectedToMaster() override;
  void OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) override;
  void OnCreateRoomFailed(net::RoomFailure code, const std::string& message) override;
  void OnJoinRoomFailed(net::RoomFailure code, const std::string& message) override;
  void OnNameRefused(const std::string& message) override;
  void OnJoinedRoom() override;

 private:
  void ClearRoomList();
  void Say(const std::string& line);
};

}  // namespace rp
