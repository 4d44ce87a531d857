#pragma once
// A whole online match without a window: this process is one device of the room, its player
// played by the autopilot, through a rooms server. The host makes the room, waits for a second
// player and starts the match; a joiner joins the room (retrying while it does not exist yet)
// and follows the master into it. Both print every rally line and the result line as a
// headless match on one device does; the result's match time is the referee's clock, so both
// sides print the same result.
//
// The two processes run in step with the wall clock, kPace simulated seconds to a wall second,
// so network delays mean the same to both. Every wait is bounded; the exit status says why a
// run stopped: 0 the match finished, kExitMatchGivenUp it ran out of time, kExitOnlineFailed
// no connection or no room, kExitOpponentGone the other device left or fell silent, 128 + a
// quit signal.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "launch/LaunchOptions.h"

namespace rp {

inline constexpr int kExitOnlineFailed = 4;
inline constexpr int kExitOpponentGone = 5;

struct OnlineRunOptions {
  OnlineRole role = OnlineRole::Host;
  std::string server;  // HOST:PORT
  std::string room = "rallypoint";
  std::uint64_t seed = 1;
  double pace = 4.0;               // simulated seconds per wall second
  double maxMatchSeconds = 900.0;  // wall seconds of play before giving up
  double maxWaitSeconds = 60.0;    // wall seconds for the server, the room and the other player
  std::ostream* out = nullptr;     // nullptr: standard output
};

int RunHeadlessOnlineMatch(const OnlineRunOptions& options);

}  // namespace rp
