/*
 * Passes a quit signal to ordinary code through one flag: the handler stores the number and
 * restores the default action, and callers poll.
 */
#include "platform/core/QuitSignals.h"

#include <csignal>

namespace rp {
namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
  gQuitSignal = signal;
  std::signal(signal, SIG_DFL);
}

}  // namespace

void InstallQuitSignalHandlers() {
  gQuitSignal = 0;
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

int QuitSignalReceived() { return gQuitSignal; }

void RaiseQuitSignalForTests(int signal) { gQuitSignal = signal; }

}  // namespace rp
