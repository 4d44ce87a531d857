#pragma once
// The online match's messages as the tests hand them in: what a won rally's call says, so a
// test spells out only what it varies, and a message as it arrives from another device.
#include <cstdint>

#include "onlinematch/OnlineMessages.h"
#include "platform/net/NetTypes.h"

namespace rp::test {

// `m` as the room delivers it from `sender`: its type byte and its encoded payload.
template <class M>
net::RoomMessage ArrivingFrom(net::ClientId sender, const M& m) {
  const online::MatchMessage message{m};
  net::RoomMessage arriving;
  arriving.sender = sender;
  arriving.type = static_cast<std::uint8_t>(online::TypeOf(message));
  arriving.payload = online::EncodePayload(message);
  return arriving;
}

// Rally `rally` won by slot `winner` (1 Red, 2 Blue) with its own last shot, landing in the
// other side's court; the winner served it and serves next; the score then stands `red`-`blue`.
inline online::PointCall PointWonBy(int winner, int rally, int red, int blue) {
  online::PointCall call;
  call.rally = static_cast<std::uint16_t>(rally);
  call.landedIn = winner == 1;   // in Blue's court
  call.landedIn2 = winner == 2;  // in Red's court
  call.lastHitter = static_cast<std::uint8_t>(winner);
  call.servedBy = static_cast<std::uint8_t>(winner);
  call.nextServer = static_cast<std::uint8_t>(winner);
  call.redScore = static_cast<std::uint8_t>(red);
  call.blueScore = static_cast<std::uint8_t>(blue);
  return call;
}

}  // namespace rp::test
