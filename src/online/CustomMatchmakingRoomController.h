#pragma once
// The room screen: the room's name, its players in join order, the start button for the
// master client only, and back to the lobby.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/net/NetListener.h"

namespace rp {

class Object;
class Text;
class Transform;

class CustomMatchmakingRoomController : public Component, public net::NetListener {
 public:
  std::int32_t multiPlayerSceneIndex = 3;  // build index of the online match scene
  Object* lobbyPanel = nullptr;
  Object* roomPanel = nullptr;
  Object* startButton = nullptr;
  Transform* playersContainer = nullptr;
  Template playerListingPrefab;  // one player entry; its first child carries a Text
  Text* roomNameDisplay = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  void StartGameOnClick();
  void BackOnClick();

  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const net::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const net::RoomPlayer& player) override;

 private:
  void ClearPlayerListings();
  void ListPlayers();
  Routine RejoinLobby();
};

}  // namespace rp
