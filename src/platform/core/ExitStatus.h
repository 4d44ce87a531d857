#pragma once
// Exit statuses shared by the game and the rooms server.

namespace rp {

// A command line the program cannot use: one line on stderr says which option and why.
inline constexpr int kExitBadCommandLine = 2;

}  // namespace rp
