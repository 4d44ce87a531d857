/*
 * Swaps between the lobby and room panels and keeps the player entries in step with the
 * connection's player list. The client's callbacks drive it while the component is enabled:
 * joining shows the room, and each arrival or departure rebuilds the whole list by
 * ClearPlayerListings, then ListPlayers. Starting and going back are requests to the same client.
 */
#include "online/CustomMatchmakingRoomController.h"

#include "online/ListEntries.h"
#include "online/OnlineService.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace rp {

void CustomMatchmakingRoomController::OnEnable() { OnlineService::Client().AddListener(this); }
void CustomMatchmakingRoomController::OnDisable() { OnlineService::Client().RemoveListener(this); }

void CustomMatchmakingRoomController::OnJoinedRoom() {
  net::NetClient& client = OnlineService::Client();
  if (roomPanel) roomPanel->SetActive(true);
  if (lobbyPanel) lobbyPanel->SetActive(false);
  if (roomNameDisplay && client.currentRoom()) roomNameDisplay->text = client.currentRoom()->name;
  if (startButton) startButton->SetActive(client.IsMasterClient());
  ClearPlayerListings();
  ListPlayers();
}

void CustomMatchmakingRoomController::OnPlayerEnteredRoom(const net::RoomPlayer&) {
  ClearPlayerListings();
  ListPlayers();
}

void CustomMatchmakingRoomController::OnPlayerLeftRoom(const net::RoomPlayer&) {
  ClearPlayerListings();
  ListPlayers();
  // The player who left may have been the master, and this device may have taken over. The button
  // is only ever switched on here; OnJoinedRoom sets it either way.
  if (startButton && OnlineService::Client().IsMasterClient()) startButton->SetActive(true);
}

void CustomMatchmakingRoomController::ClearPlayerListings() {
  Scene* scene = SceneManager::Active();
  if (!playersContainer || !scene) return;
  // A copy of the children, because RemoveEntry unparents each entry and so changes the
  // container's own list during the loop.
  const std::vector<Object*> children = playersContainer->object().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) RemoveEntry(*scene, **it);
}

void CustomMatchmakingRoomController::ListPlayers() {
  Scene* scene = SceneManager::Active();
  if (!playersContainer || !playerListingPrefab || !scene) return;
  for (const net::RoomPlayer& player : OnlineService::Client().PlayerList()) {
    Object& entry = AddEntry(*scene, playerListingPrefab, *playersContainer);
    if (!entry.children().empty())
      if (auto* text = entry.children().front()->GetComponent<Text>()) text->text = player.name;
  }
}

void CustomMatchmakingRoomController::StartGameOnClick() {
  net::NetClient& client = OnlineService::Client();
  if (!client.IsMasterClient()) return;
  // The room is closed before the level load, so that nobody new joins a match already under way.
  client.SetRoomOpen(false);
  client.LoadLevel(multiPlayerSceneIndex);
}

void CustomMatchmakingRoomController::BackOnClick() {
  if (lobbyPanel) lobbyPanel->SetActive(true);
  if (roomPanel) roomPanel->SetActive(false);
  net::NetClient& client = OnlineService::Client();
  client.LeaveRoom();
  client.LeaveLobby();
  // The lobby is joined again a second after both leave requests, not in the same call.
  StartRoutine(RejoinLobby());
}

Routine CustomMatchmakingRoomController::RejoinLobby() {
  co_await Wait(1.0);
  OnlineService::Client().JoinLobby();
}

}  // namespace rp
