#pragma once
// A device back in a room after dropping out of its match shows the seat key the referee
// gave it (kept in the preferences by the match, so a game started again can show it too):
// on joining a room whose name the key was given for, it sends a Rejoin to the room's
// master. When the referee answers with a Resume and this device is not in the match scene
// any more (the game was started again), the match scene is loaded; the match there takes
// the referee's messages from the inbox and goes on from them. A referee let back is the
// room's master again first (the other device hands it back before it answers); its match
// scene is loaded only once it is, so the match there plays the referee.
#include <cstdint>
#include <optional>

#include "platform/net/NetListener.h"

namespace rp::online {

class MatchLink;

class RejoinOffer : public net::NetListener {
 public:
  int matchScene = 3;  // build index of the online match scene
  // The connection whose room events this offer listens to (set by whoever adds it).
  MatchLink* link = nullptr;

  void OnJoinedRoom() override;
  void OnRoomMessage(const net::RoomMessage& message) override;
  void OnMasterClientSwitched(const net::RoomPlayer& master) override;

  // The seat key kept for `room`, if any.
  static std::optional<std::uint64_t> SeatFor(const std::string& room);
  // The seat kept for `room` is the referee's.
  static bool RefereeSeatFor(const std::string& room);

 private:
  void LoadMatch();
  net::ClientId asked_ = net::kNoClient;  // the device our key went to
  bool loadWhenMaster_ = false;
};

RejoinOffer& SharedRejoinOffer();

}  // namespace rp::online
