#pragma once
// The engine generator's whole state as words, so a replay can start a re-simulation from the
// exact draw the match started at (a match started from the menu comes after the menu's own
// draws).
#include <cstdint>
#include <vector>

namespace rp {

std::vector<std::uint64_t> CaptureRandomState();
// False, leaving the generator as it was, when the words are not a state of it.
bool RestoreRandomState(const std::vector<std::uint64_t>& words);

}  // namespace rp
