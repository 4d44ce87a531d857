#pragma once
// `rallypoint --replay FILE`: a kept replay played in a window. The engine runs on the
// headless clock (one 1/60 s step a frame, at most 60 frames a second), the recorded input
// drives the players, "REPLAY" stays on screen, and the career and settings are left alone.
// It prints the rally lines as the headless re-simulation does, so a person can see it is
// the same match. Escape or closing the window ends it early.
#include "launch/LaunchOptions.h"

namespace rp {

// The process exit status: 0 when the replay played, 2 with a one-line reason when it
// cannot be played here, 1 when no window opens.
int RunWindowedReplay(const LaunchOptions& options);

}  // namespace rp
