/*
 * Turns a seat key kept in the preferences into a Rejoin to the room's master, and the answering
 * Resume into a scene load. Joining a room records in asked_ whom the key went to, and a Resume
 * counts only from that client. When the kept seat is the referee's, loadWhenMaster_ carries the
 * accepted answer over to the switch of master.
 */
#include "onlinematch/RejoinOffer.h"

#include <charconv>
#include <string>

#include "onlinematch/MatchLink.h"
#include "onlinematch/OnlineMatch.h"
#include "onlinematch/OnlineMessages.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace rp::online {

std::optional<std::uint64_t> RejoinOffer::SeatFor(const std::string& room) {
  const PreferenceStore& prefs = PreferenceStore::Instance();
  if (room.empty() || prefs.GetString(OnlineMatch::kRejoinRoomKey) != room) return std::nullopt;
  const std::string text = prefs.GetString(OnlineMatch::kRejoinSeatKey);
  std::uint64_t key = 0;
  // Parsing stops at the first character that is no hex digit, so the end check refuses text such
  // as "1fz", where 1f alone would parse. Empty text is an error, and zero counts as no key.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key, 16);
  if (error != std::errc() || end != text.data() + text.size() || key == 0) return std::nullopt;
  return key;
}

bool RejoinOffer::RefereeSeatFor(const std::string& room) {
  return SeatFor(room) && PreferenceStore::Instance().GetString(OnlineMatch::kRejoinAsKey) == OnlineMatch::kSeatReferee;
}

void RejoinOffer::OnJoinedRoom() {
  // Reset ahead of the early returns, so that in a room where no key was sent no Resume is
  // accepted.
  asked_ = net::kNoClient;
  loadWhenMaster_ = false;
  if (!link) return;
  MatchLink& client = *link;
  const net::CurrentRoom* room = client.currentRoom();
  if (!room || room->master == client.localId()) return;
  const std::optional<std::uint64_t> key = SeatFor(room->name);
  if (!key) return;
  Log::Notice("online: back in room " + room->name + "; asking for our seat");
  const net::Bytes payload = EncodePayload(MatchMessage{Rejoin{*key}});
  client.Send(static_cast<std::uint8_t>(MatchMessageType::Rejoin), payload, net::Delivery::Reliable,
                         room->master);
  asked_ = room->master;
}

void RejoinOffer::OnRoomMessage(const net::RoomMessage& message) {
  if (message.type != static_cast<std::uint8_t>(MatchMessageType::Resume) || !link) return;
  MatchLink& client = *link;
  const net::CurrentRoom* room = client.currentRoom();
  if (!room || asked_ == net::kNoClient || message.sender != asked_ || SceneManager::ActiveIndex() == matchScene) return;
  if (RefereeSeatFor(room->name) && !client.IsMasterClient()) {
    loadWhenMaster_ = true;  // the master's part is on its way
    return;
  }
  LoadMatch();
}

void RejoinOffer::OnMasterClientSwitched(const net::RoomPlayer&) {
  // Without an accepted Resume waiting, a change of master loads nothing.
  if (!loadWhenMaster_ || !link || !link->IsMasterClient()) return;
  LoadMatch();
}

void RejoinOffer::LoadMatch() {
  loadWhenMaster_ = false;
  Log::Notice("online: let back into the match; loading it");
  SceneManager::LoadScene(matchScene);
}

RejoinOffer& SharedRejoinOffer() {
  static RejoinOffer offer;
  return offer;
}

}  // namespace rp::online
