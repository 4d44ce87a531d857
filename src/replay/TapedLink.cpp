/*
 * Connects a match's link to the recording's data types, in both directions. RoomStateOf flattens
 * what a link reports into one comparable value, and Tell turns a stored notice back into a
 * listener call. CheckedWhenSent picks the sent messages that a replay can be compared on.
 */
#include "replay/TapedLink.h"

#include <algorithm>

#include "onlinematch/OnlineMessages.h"

namespace rp {

RoomState RoomStateOf(const online::MatchLink& link) {
  RoomState s;
  s.state = link.state();
  s.connectedAndReady = link.IsConnectedAndReady();
  s.inRoom = link.InRoom();
  s.master = link.IsMasterClient();
  s.localId = link.localId();
  // Copies the room, so the snapshot stays valid after the link changes or leaves it; without a
  // room the optional stays empty.
  if (const net::CurrentRoom* room = link.currentRoom()) s.room = *room;
  return s;
}

void Tell(const std::vector<net::NetListener*>& listeners, const RoomNotice& notice) {
  // Callbacks may change the live list, so the loop walks a copy and looks each listener up again
  // before calling it. One added meanwhile is not in the copy and misses this notice.
  const std::vector<net::NetListener*> told = listeners;
  for (net::NetListener* l : told) {
    if (std::find(listeners.begin(), listeners.end(), l) == listeners.end()) continue;
    switch (notice.kind) {
      case RoomNotice::Kind::ConnectedToMaster: l->OnConnectedToMaster(); break;
      case RoomNotice::Kind::ConnectionFailed: l->OnConnectionFailed(notice.message); break;
      case RoomNotice::Kind::JoinRoomFailed: l->OnJoinRoomFailed(notice.failure, notice.message); break;
      case RoomNotice::Kind::JoinedRoom: l->OnJoinedRoom(); break;
      case RoomNotice::Kind::PlayerEntered: l->OnPlayerEnteredRoom(notice.player); break;
      case RoomNotice::Kind::PlayerLeft: l->OnPlayerLeftRoom(notice.player); break;
      case RoomNotice::Kind::MasterSwitched: l->OnMasterClientSwitched(notice.player); break;
    }
  }
}

bool CheckedWhenSent(std::uint8_t type, net::Delivery delivery) {
  using online::MatchMessageType;
  return delivery == net::Delivery::Reliable && type != std::uint8_t(MatchMessageType::Seat) &&
         type != std::uint8_t(MatchMessageType::Rejoin);
}

}  // namespace rp
