#pragma once
// The referee's point call as the online tests hand it in: one home for what a won rally's
// call says, so a test spells out only what it varies.
#include <cstdint>

#include "onlinematch/OnlineMessages.h"

namespace rp::test {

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
