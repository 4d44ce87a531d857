/*
 * Brings a returning device back into its match. On joining a room it looks for a stored seat key
 * for that room and sends it to the master; when the master answers with Resume, the match scene
 * is loaded.
 */
#include "online/match/RejoinOffer.h"

#include <charconv>
#include <string>

#include "online/OnlineService.h"
#include "online/match/OnlineMatch.h"
#include "online/match/OnlineMessages.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"

namespace rp::online {

std::optional<std::uint64_t> RejoinOffer::SeatFor(const std::string& room) {
  const PreferenceStore& prefs = PreferenceStore::Instance();
  // A seat counts only for the room it was stored with; joining a different room gives none.
  if (room.empty() || prefs.GetString(OnlineMatch::kRejoinRoomKey) != room) return std::nullopt;
  const std::string text = prefs.GetString(OnlineMatch::kRejoinSeatKey);
  std::uint64_t key = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key, 16);
  // The whole text must be a nonzero hexadecimal number: "1f" gives 31, while "1fz", "0x1f" and
  // "0" give no seat.
  if (error != std::errc() || end != text.data() + text.size() || key == 0) return std::nullopt;
  return key;
}

void RejoinOffer::OnJoinedRoom() {
  net::NetClient& client = OnlineService::Client();
  const net::CurrentRoom* room = client.currentRoom();
  // The master is the one who is asked, so a device that is itself the master has nobody to send
  // to.
  if (!room || room->master == client.localId()) return;
  const std::optional<std::uint64_t> key = SeatFor(room->name);
  if (!key) return;
  Log::Notice("online: back in room " + room->name + "; asking for our seat");
  const net::Bytes payload = EncodePayload(MatchMessage{Rejoin{*key}});
  client.SendRoomMessage(static_cast<std::uint8_t>(MatchMessageType::Rejoin), payload, net::Delivery::Reliable,
                         room->master);
}

void RejoinOffer::OnRoomMessage(const net::RoomMessage& message) {
  if (message.type != static_cast<std::uint8_t>(MatchMessageType::Resume)) return;
  const net::CurrentRoom* room = OnlineService::Client().currentRoom();
  // Only the current master can let us back, and a Resume that arrives when the match scene is
  // already active must not load it again.
  if (!room || message.sender != room->master || SceneManager::ActiveIndex() == matchScene) return;
  Log::Notice("online: the referee lets us back; loading the match");
  SceneManager::LoadScene(matchScene);
}

RejoinOffer& SharedRejoinOffer() {
  static RejoinOffer offer;
  return offer;
}

}  // namespace rp::online
