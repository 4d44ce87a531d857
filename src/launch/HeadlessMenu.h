#pragma once
// The main menu without a window or a person (--headless --menu): the real menu scene with its
// background rally, run on the simulated clock for a number of frames; then the rally's
// figures are printed.
#include <cstdint>
#include <iosfwd>

#include "launch/LaunchOptions.h"
#include "launch/MenuRallyTally.h"

namespace rp {

// Ten simulated minutes when the command line gives no frame count.
inline constexpr std::uint64_t kDefaultMenuFrames = 36000;

// Runs the menu and returns what its rally played.
MenuRallyFigures PlayHeadlessMenu(const LaunchOptions& options, std::uint64_t seed);
// Runs, prints to `out`, returns the process exit code (0, or the signal's status when a
// quit signal stopped the run early).
int RunHeadlessMenu(const LaunchOptions& options, std::uint64_t seed, std::ostream& out);

}  // namespace rp
