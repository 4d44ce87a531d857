#pragma once
// What the online match needs of the network: sending its messages, reading its inbox, who
// this device is in the room, and the connection's state and room controls. The game hands in
// its one connection to the rooms service (online/ServiceMatchLink.h); a test or a replay
// hands in a stand-in that feeds messages it holds and keeps what the match sends.
//
// Room events (a player left, the connection failed, a join refused, the master switched) go
// to the listeners added here; a stand-in calls them itself. Room messages of the match come
// through the inbox rather than a listener, so none is lost while the match scene loads.
#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "platform/net/NetClient.h"  // CurrentRoom, ClientState (only the types)
#include "platform/net/NetListener.h"
#include "platform/net/NetTypes.h"

namespace rp::online {

class MatchLink {
 public:
  virtual ~MatchLink() = default;

  // Sends a room message to every other device of the room, or to `target` alone.
  virtual void Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
                    net::ClientId target = net::kNoClient) = 0;
  // The match's room messages held since the last call, oldest first.
  virtual std::deque<net::RoomMessage> TakeInbox() = 0;

  // Who this device is: its id (kNoClient when not connected), whether it is the room's
  // master, and the room it is in (nullptr when in none).
  virtual net::ClientId localId() const = 0;
  virtual bool IsMasterClient() const = 0;
  virtual const net::CurrentRoom* currentRoom() const = 0;

  virtual net::ClientState state() const = 0;
  virtual bool IsConnectedAndReady() const = 0;
  virtual bool InRoom() const = 0;
  virtual void AddListener(net::NetListener* listener) = 0;
  virtual void RemoveListener(net::NetListener* listener) = 0;

  // Room controls of the master (keeping the room for a returning device, handing the
  // master's part back) and of a device coming back after a drop.
  virtual void SetRoomOpen(bool open) = 0;
  virtual void HandMasterTo(net::ClientId player) = 0;
  // Connects again to the server the match was played on; false when there is none to go to.
  virtual bool ConnectAgain() = 0;
  virtual void JoinRoom(const std::string& name) = 0;
  virtual void LeaveRoom() = 0;
  virtual void Disconnect() = 0;
};

}  // namespace rp::online
