#pragma once
// `rallypoint --replay FILE`: a kept replay played in a window, in the replay scene that
// MATCHES opens too (ReplayScene.h: the headless clock, the recorded input driving the
// players, "REPLAY" on screen, pause, rally by rally, speeds and STATS), with the career and
// settings left alone. It prints the rally lines as the headless re-simulation does, so a
// person can see it is the same match. BACK, Escape or closing the window ends it; at its end
// it holds the last picture.
#include "launch/LaunchOptions.h"

namespace rp {

// The process exit status: 0 when the replay played, 2 with a one-line reason when it
// cannot be played here, 1 when no window opens.
int RunWindowedReplay(const LaunchOptions& options);

}  // namespace rp
