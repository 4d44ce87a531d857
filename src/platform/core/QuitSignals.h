#pragma once
// SIGINT and SIGTERM end the game cleanly. The handler only notes the signal; the engine
// turns it into Application::Quit(128 + signal) at the end of the frame in which it came, so
// the frame finishes whole, nothing further runs (no half-played match is saved), and the
// process ends with the status a shell expects of a program stopped by that signal.
// A second signal of the same kind ends the process at once, for a game that is stuck.
namespace rp {

void InstallQuitSignalHandlers();
// The signal received (SIGINT or SIGTERM), or 0.
int QuitSignalReceived();
// Test hook: acts as if `signal` had arrived (0 forgets it).
void RaiseQuitSignalForTests(int signal);

// The conventional exit status of a process stopped by `signal`.
constexpr int ExitStatusForSignal(int signal) { return 128 + signal; }

}  // namespace rp
