/*
 * Drives the lobby screen from two sides: the UI handlers pass the player's choices to the shared
 * net client, and that client's callbacks arrive while the component is registered as a listener.
 * Connecting empties the list and settles the player's name; room updates then change roomListings
 * and the buttons together. Creating a room checks the name and size before the request goes out.
 * Refusals from either side are shown through Say, while OnFrame rewrites the caption above the
 * list from the current counts.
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
#include "platform/net/NameRules.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollingStack.h"
#include "platform/ui/Text.h"

namespace rp {
void CustomMatchmakingLobbyController::OnEnable() { OnlineService::Client().AddListener(this); }
void CustomMatchmakingLobbyController::OnDisable() { OnlineService::Client().RemoveListener(this); }

std::string CustomMatchmakingLobbyController::RoomsCaption(std::size_t rooms, std::size_t first, std::size_t shown) {
  if (rooms == 0) return "NO ROOMS YET - MAKE ONE";
  if (rooms <= shown)
    return std::to_string(rooms) + (rooms == 1 ? " ROOM" : " ROOMS") + " - PRESS ONE TO JOIN";
  // The index first counts from 0 and the caption from 1. With 12 rooms, first 7 and 7 shown, the
  // range is "8-12", because min stops the end at the last room instead of 14.
  return "ROOMS " + std::to_string(first + 1) + "-" + std::to_string(std::min(rooms, first + shown)) + " OF " +
         std::to_string(rooms) + " - SCROLL FOR MORE";
}

void CustomMatchmakingLobbyController::OnFrame() {
  if (!roomsCaption) return;
  // Without a stack every room counts as shown, so the caption never asks the player to scroll.
  const std::size_t shown = roomsStack ? roomsStack->visible : roomListings.size();
  roomsCaption->text = RoomsCaption(roomListings.size(), roomsStack ? roomsStack->first() : 0, shown);
}

void CustomMatchmakingLobbyController::OnConnectedToMaster() {
  net::NetClient& client = OnlineService::Client();
  client.automaticallySyncScene = true;
  if (lobbyConnectButton) lobbyConnectButton->SetActive(true);
  if (loadButton) loadButton->SetActive(false);
  // OnRoomListUpdate touches only the rooms it is given, so entries left from an earlier
  // connection would stay in the list.
  ClearRoomList();
  PreferenceStore& prefs = PreferenceStore::Instance();
  const std::string stored = prefs.HasKey(kNickNameKey) ? prefs.GetString(kNickNameKey) : std::string();
  // A drawn name is not stored (only a typed one is), but it is drawn once: the client keeps
  // it for every later lobby visit of this run.
  const std::string& kept = client.LocalName();
  // The stored name comes first, then the name the client already has if it passes
  // CheckPlayerName, and a drawn one last. CheckPlayerName returns the reason for a refusal, so a
  // value here means the kept name is no good.
  if (!stored.empty())
    client.SetLocalName(stored);
  else if (kept.empty() || net::CheckPlayerName(kept))
    client.SetLocalName("Player " + std::to_string(Random::Range(0, 1000)));
  else
    client.SetLocalName(kept);
  // Filling the field must not count as typing: PlayerNameUpdateInputChanged would store a drawn
  // name as if the player had chosen it.
  if (playerNameInput) playerNameInput->SetTextWithoutNotify(client.LocalName());
  Say("");
}

void CustomMatchmakingLobbyController::PlayerNameUpdateInputChanged(const std::string& name) {
  OnlineService::Client().SetLocalName(name);
  PreferenceStore::Instance().SetString(kNickNameKey, name);
  // Holds nothing when the name passes, so typing an acceptable name also clears an earlier
  // complaint.
  const std::optional<std::string> why = net::CheckPlayerName(name);
  Say(why ? *why + " Others keep seeing " + OnlineService::Client().helloName() + "." : "");
}

void CustomMatchmakingLobbyController::Say(const std::string& line) {
  if (statusText) statusText->text = line;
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
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Takes the value only if the whole text is a number that fits. "4" sets 4, while "4a", an empty
  // field or a number too large for 32 bits keeps the last size. "-3" is taken and left for
  // CheckRoomSize to judge.
  if (error == std::errc() && at == end && !text.empty()) roomSize = value;
}

void CustomMatchmakingLobbyController::CreateRoomOnClick() {
  // The server's own rules, checked here first so the reason shows before anything is sent.
  if (auto why = net::CheckRoomName(roomName.value_or(""))) return Say(*why);
  if (auto why = net::CheckRoomSize(roomSize)) return Say(*why);
  Say("");
  Log::Debug("Creating room now");
  net::RoomOptions options;
  options.isVisible = true;
  options.isOpen = true;
  // The size travels as one byte; anything outside 0..255 becomes 0, which the server refuses.
  options.maxPlayers = std::uint8_t(roomSize >= 0 && roomSize <= 255 ? roomSize : 0);
  OnlineService::Client().CreateRoom(roomName.value_or(""), options);
}

void CustomMatchmakingLobbyController::OnCreateRoomFailed(net::RoomFailure, const std::string& message) {
  Log::Debug("Tried to create a new room but failed, there must already be a room with the same name");
  Say(message);
}

void CustomMatchmakingLobbyController::OnJoinRoomFailed(net::RoomFailure, const std::string& message) { Say(message); }
void CustomMatchmakingLobbyController::OnNameRefused(const std::string& message) { Say(message); }
void CustomMatchmakingLobbyController::OnJoinedRoom() { Say(""); }

void CustomMatchmakingLobbyController::MatchmakingCancelOnClick() {
  if (mainPanel) mainPanel->SetActive(true);
  if (lobbyPanel) lobbyPanel->SetActive(false);
  OnlineService::Client().LeaveLobby();
}

// Treats each room as a change to the list, matched by name. The old entry goes first, and the
// room is added again at the end if it is open, visible and has a player. A room going from 1 to 2
// players therefore moves to the end, and one that closes just disappears.
void CustomMatchmakingLobbyController::OnRoomListUpdate(const std::vector<net::RoomInfo>& rooms) {
  Scene* scene = SceneManager::Active();
  for (const net::RoomInfo& room : rooms) {
    const auto listed = std::find_if(roomListings.begin(), roomListings.end(),
                                     [&](const net::RoomInfo& r) { return r.name == room.name; });
    if (listed != roomListings.end()) {
      // Worked out before the erase, which invalidates the iterator. The same index then finds the
      // button, which holds only while buttons and roomListings keep the same order.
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
  // A copy of the child list, so the loop does not walk the container's own list while entries are
  // being removed from it.
  const std::vector<Object*> buttons = roomsContainer->object().children();
  for (Object* b : buttons) RemoveEntry(*scene, *b);
}

}  // namespace rp
