#pragma once
// Holds the room messages of the online match from the moment this device is in a room, so
// that none is lost while the match scene loads (the master's first messages can arrive in
// the same service call as its scene load). The match scene takes them each frame. Joining a
// room starts an empty inbox; the inbox is bounded and drops the oldest beyond its size.
#include <cstddef>
#include <deque>

#include "platform/net/NetListener.h"

namespace rp::online {

class MatchInbox : public net::NetListener {
 public:
  static constexpr std::size_t kMaxHeld = 4096;

  void OnJoinedRoom() override { held_.clear(); }
  void OnRoomMessage(const net::RoomMessage& message) override;

  std::deque<net::RoomMessage> Take();
  std::size_t dropped() const { return dropped_; }

 private:
  std::deque<net::RoomMessage> held_;
  std::size_t dropped_ = 0;
};

// The inbox of the game's one connection.
MatchInbox& SharedMatchInbox();

}  // namespace rp::online
