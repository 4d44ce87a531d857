/*
 * Runs the online lobby screen on top of the shared network client, whose callbacks it receives
 * while enabled. Connecting chooses the player's name and empties the room list; later updates are
 * merged into that list room by room. The merge relies on roomListings and the children of
 * roomsContainer having the same order, since a position in one is used to find the button in the
 * other. The button handlers switch panels at once, without waiting for the server's answer.
 */
#include "online/CustomMatchmakingLobbyController.h"

#include <algorithm>
#include <charconv>

#include "online/ListEntries.h"
#include "online/OnlineService.h"
#include "online/RoomButton.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/InputField.h"

namespace rp {
// The client is handed a pointer to this component, so each registration needs its removal in
// OnDisable, or callbacks would go on reaching a disabled object.
void CustomMatchmakingLobbyController::OnEnable() { OnlineService::Client().AddListener(this); }
void CustomMatchmakingLobbyController::OnDisable() { OnlineService::Client().RemoveListener(this); }

void CustomMatchmakingLobbyController::OnConnectedToMaster() {
  net::NetClient& client = OnlineService::Client();
  client.automaticallySyncScene = true;
  if (lobbyConnectButton) lobbyConnectButton->SetActive(true);
  if (loadButton) loadButton->SetActive(false);
  ClearRoomList();
  PreferenceStore& prefs = PreferenceStore::Instance();
  // A key holding an empty name counts as no name, so a cleared field leads to a drawn name at the
  // next connection.
  const std::string stored = prefs.HasKey(kNickNameKey) ? prefs.GetString(kNickNameKey) : std::string();
  // A drawn name is not stored: only a typed one is.
  client.SetLocalName(!stored.empty() ? stored : "Player " + std::to_string(Random::Range(0, 1000)));
  // Set without notification so that the change handler, which stores its text, does not store a
  // drawn name.
  if (playerNameInput) playerNameInput->SetTextWithoutNotify(client.LocalName());
}

void CustomMatchmakingLobbyController::PlayerNameUpdateInputChanged(const std::string& name) {
  OnlineService::Client().SetLocalName(name);
  PreferenceStore::Instance().SetString(kNickNameKey, name);
}

void CustomMatchmakingLobbyController::JoinLobbyOnClick() {
  if (mainPanel) mainPanel->SetActive(false);
  if (lobbyPanel) lobbyPanel->SetActive(true);
  OnlineService::Client().JoinLobby();
}

void CustomMatchmakingLobbyController::RoomNameInputChanged(const std::string& text) { roomName = text; }

void CustomMatchmakingLobbyController::OnRoomSizeInputChanged(const std::string& text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so at == end demands that the whole
  // text is a number: 4 is taken, while 4a, a leading space or a value too big for 32 bits leaves
  // the previous size.
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc() && at == end && !text.empty()) roomSize = value;
}

void CustomMatchmakingLobbyController::CreateRoomOnClick() {
  Log::Debug("Creating room now");
  net::RoomOptions options;
  options.isVisible = true;
  options.isOpen = true;
  // The size travels as one byte; anything outside 0..255 becomes 0, which the server refuses.
  options.maxPlayers = std::uint8_t(roomSize >= 0 && roomSize <= 255 ? roomSize : 0);
  OnlineService::Client().CreateRoom(roomName.value_or(""), options);
}

void CustomMatchmakingLobbyController::OnCreateRoomFailed(net::RoomFailure, const std::string&) {
  Log::Debug("Tried to create a new room but failed, there must already be a room with the same name");
}

void CustomMatchmakingLobbyController::MatchmakingCancelOnClick() {
  if (mainPanel) mainPanel->SetActive(true);
  if (lobbyPanel) lobbyPanel->SetActive(false);
  OnlineService::Client().LeaveLobby();
}

void CustomMatchmakingLobbyController::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
  Scene* scene = SceneManager::Active();
  for (const net::RoomInfo& room : rooms) {
    // A known room is removed first and added again at the end only if it still has a player and
    // is open and visible. A closed or emptied room therefore disappears, and a changed one moves
    // to the end.
    const auto listed = std::find_if(roomListings.begin(), roomListings.end(),
                                     [&](const net::RoomInfo& r) { return r.name == room.name; });
    if (listed != roomListings.end()) {
      // The position is taken before the erase, which invalidates the iterator; the bounds test
      // below covers rooms that were listed without a button, as when no prefab is set.
      const std::size_t index = std::size_t(listed - roomListings.begin());
      roomListings.erase(listed);
      if (roomsContainer && scene && index < roomsContainer->object().children().size())
        RemoveEntry(*scene, *roomsContainer->object().children()[index]);
    }
    if (room.playerCount >= 1 && room.open && room.visible) {
      roomListings.push_back(room);
      if (roomsContainer && roomListingPrefab && scene) {
        Object& entry = AddEntry(*scene, roomListingPrefab, *roomsContainer);
        if (auto* button = entry.GetComponent<RoomButton>()) button->SetRoom(room.name, room.maxPlayers, room.playerCount);
      }
    }
  }
}

void CustomMatchmakingLobbyController::ClearRoomList() {
  roomListings.clear();
  Scene* scene = SceneManager::Active();
  if (!roomsContainer || !scene) return;
  // The loop walks a copy, so removing entries cannot disturb the iteration.
  const std::vector<Object*> buttons = roomsContainer->object().children();
  for (Object* b : buttons) RemoveEntry(*scene, *b);
}

}  // namespace rp
