#pragma once
// An online match played again, headless, from one device's replay: the device's own input
// and frame clock as recorded, and a stand-in for the network (replay/ReplayedLink.h) that
// gives the match what the room told it then. It prints what that device printed: every
// rally line and the result. The match keeps its seat (for a return after a drop) only in
// memory, so a replay leaves the player's preferences alone.
#include <iosfwd>
#include <string>

#include "replay/ReplayFile.h"

namespace rp {

// 0 when the match finished as recorded; kExitOpponentGone when it ended early (as it did when
// played); kExitReplayUnusable with a one-line reason on `err` when the recording cannot be
// played or the match stops playing as it was recorded.
int RunHeadlessOnlineReplay(const Replay& replay, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace rp
