#pragma once
// Where a lobby puts its rooms when it holds none itself: on the room workers of its own
// process, each on its own port. The lobby asks for a seat and sends the client there with
// the seat's ticket; the worker learns of the ticket first, through its inbox.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/NetTypes.h"

namespace rp::net {

struct Seat {
  std::string host;  // empty: the host the client already talks to
  std::uint16_t port = 0;
  std::uint64_t ticket = 0;  // 0: no seat kept; the client asks that server for the room by name
};

// What a room worker is told to expect: a client with this ticket either makes the room
// (the lobby has kept its name free) or joins it.
struct SeatTicket {
  std::uint64_t ticket = 0;
  bool create = false;
  std::string room;
  RoomOptions options;  // for a room to make
};

class RoomPlacement {
 public:
  virtual ~RoomPlacement() = default;
  // A seat on the worker with the fewest clients for the maker of a new room; nothing when no
  // worker can take one.
  virtual std::optional<Seat> PlaceNewRoom(const std::string& name, const RoomOptions& options) = 0;
  // A seat in a room that `holder` (as it reported the room) keeps.
  virtual std::optional<Seat> SeatInRoom(const std::string& name, const std::string& holder) = 0;
  // True while a room of this name is being made somewhere and not yet reported.
  virtual bool IsReserved(const std::string& name) const = 0;
};

}  // namespace rp::net
