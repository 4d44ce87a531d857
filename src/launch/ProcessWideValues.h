#pragma once
// Every process-wide value of the game, listed once (ProcessWideValues.cpp), with one reset:
// what a test process runs before each test.
namespace rp {

// Puts every process-wide value back as the program started (platform/core/ProcessWide.h).
void ResetProcessWideValues();

}  // namespace rp
