#pragma once
// The notifications of the rooms client. Every call arrives on the thread that calls
// NetClient::Service (the game's main thread), never inside another call of the client.
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"

namespace rp::net {

class NetListener {
 public:
  virtual ~NetListener() = default;
  virtual void OnConnectedToMaster() {}
  // The connection could not be made, or it ended; `message` is one line for the screen.
  virtual void OnConnectionFailed(const std::string& /*message*/) {}
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*changedRooms*/) {}
  virtual void OnCreateRoomFailed(RoomFailure /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinRoomFailed(RoomFailure /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnPlayerEnteredRoom(const RoomPlayer& /*player*/) {}
  virtual void OnPlayerLeftRoom(const RoomPlayer& /*player*/) {}
  virtual void OnMasterClientSwitched(const RoomPlayer& /*newMaster*/) {}
  virtual void OnRoomMessage(const RoomMessage& /*message*/) {}
  virtual void OnNameRefused(const std::string& /*message*/) {}
};

}  // namespace rp::net
