/*
 * Agrees on a rematch by exchanging one-byte acceptances in the room and collecting the client ids
 * that accepted. A press and an incoming message both add an id, refresh the text and then try to
 * start the match, so the order of the two acceptances does not matter. Once the other player or
 * the connection is gone, the same button leads to the lobby instead.
 */
#include "online/OnlineRematch.h"

#include "online/OnlineService.h"
#include "onlinematch/MatchInbox.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace rp {

bool IsRematchAcceptance(std::uint8_t type, std::span<const std::uint8_t> payload) {
  return type == kRematchMessageType && payload.size() == 1 && payload[0] == kRematchAccept;
}

void OnlineRematch::OnEnable() { OnlineService::Client().AddListener(this); }
void OnlineRematch::OnDisable() { OnlineService::Client().RemoveListener(this); }

void OnlineRematch::OnStart() {
  // The last match's messages still on their way are no use to the next one.
  online::SharedMatchInbox().Take();
  // Someone may have left before this component was listening, so the room is checked once here
  // rather than waiting for an event.
  otherGone_ = !Other().has_value();
  Show();
}

std::optional<net::RoomPlayer> OnlineRematch::Other() const {
  const net::NetClient& client = OnlineService::Client();
  // No connection or no room counts the same as having no other player, which is what callers test
  // for.
  if (!client.IsConnectedAndReady() || !client.InRoom()) return std::nullopt;
  for (const net::RoomPlayer& p : client.PlayerList())
    if (p.id != client.localId()) return p;
  return std::nullopt;
}

void OnlineRematch::PlayAgainOnClick() {
  if (otherGone_) {
    if (toLobby) toLobby();
    return;
  }
  net::NetClient& client = OnlineService::Client();
  // A second press ends here, so this device sends its acceptance only once.
  if (accepted_.count(client.localId())) return;
  // Emptied before our own acceptance is recorded and sent: the master needs both acceptances to
  // load the scene, so nothing of the next match can be thrown away here.
  online::SharedMatchInbox().Take();
  accepted_.insert(client.localId());
  asked_ = true;
  const std::uint8_t accept = kRematchAccept;
  client.SendRoomMessage(kRematchMessageType, std::span<const std::uint8_t>(&accept, 1), net::Delivery::Reliable);
  Show();
  StartIfAgreed();
}

void OnlineRematch::LeaveOnClick() {
  if (toLobby) toLobby();
}

void OnlineRematch::OnRoomMessage(const net::RoomMessage& message) {
  if (message.type != kRematchMessageType) return;
  const std::optional<net::RoomPlayer> other = Other();
  // Only the player we would play against may accept; a malformed payload or a third client's
  // message is logged and changes nothing.
  if (!IsRematchAcceptance(message.type, message.payload) || !other || message.sender != other->id) {
    Log::Error("rematch: dropped a rematch message from client " + std::to_string(message.sender));
    return;
  }
  accepted_.insert(message.sender);
  asked_ = true;
  Show();
  StartIfAgreed();
}

void OnlineRematch::OnPlayerLeftRoom(const net::RoomPlayer&) {
  // With a third device in the room, someone else may still be there after a departure, and the
  // button then keeps offering a rematch.
  if (Other()) return;
  otherGone_ = true;
  Show();
}

void OnlineRematch::OnConnectionFailed(const std::string&) {
  otherGone_ = true;
  Show();
}

void OnlineRematch::StartIfAgreed() {
  net::NetClient& client = OnlineService::Client();
  const std::optional<net::RoomPlayer> other = Other();
  // Runs after each acceptance on both devices, but the master alone loads the scene, and started_
  // keeps it from loading twice.
  if (started_ || !other || !client.IsMasterClient()) return;
  if (!accepted_.count(client.localId()) || !accepted_.count(other->id)) return;
  started_ = true;
  Log::Debug("rematch: both players accepted; the match starts again");
  client.LoadLevel(matchScene);
}

void OnlineRematch::Show() {
  const net::NetClient& client = OnlineService::Client();
  const std::optional<net::RoomPlayer> other = Other();
  if (caption) caption->text = otherGone_ ? kBackToLobby : "PLAY AGAIN";
  if (!line) return;
  if (otherGone_) {
    line->text = "YOUR FRIEND HAS LEFT THE ROOM";
    return;
  }
  if (!asked_) {
    line->text = kAskLine;
    return;
  }
  // With BO as the other player, BO's acceptance alone gives "REMATCH?  BO ACCEPTED  - PRESS PLAY
  // AGAIN", ours alone gives "REMATCH?  YOU ACCEPTED  - WAITING FOR BO", and both give "REMATCH?
  // YOU ACCEPTED,  BO ACCEPTED".
  std::string text = kAskLine;
  const bool mine = accepted_.count(client.localId()) > 0;
  const bool theirs = other && accepted_.count(other->id) > 0;
  if (mine) text += "  YOU ACCEPTED";
  if (theirs) text += std::string(mine ? "," : "") + "  " + other->name + " ACCEPTED";
  if (!mine) text += "  - PRESS PLAY AGAIN";
  else if (!theirs) text += "  - WAITING FOR " + other->name;
  line->text = text;
}

}  // namespace rp
