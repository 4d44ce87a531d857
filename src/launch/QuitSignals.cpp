/*
 * Turns SIGINT and SIGTERM into an ordinary quit, with one flag as the only link between handler
 * and frame loop.
 */
#include "launch/QuitSignals.h"

#include <csignal>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace rp {
namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int signal) { gQuitSignal = signal; }

}  // namespace

void InstallQuitSignalHandlers() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalReceived() { return gQuitSignal != 0; }

void QuitSignalWatcher::PollEvents() {
  // The flag is never reset, so without the quitRequested test later frames could log and call
  // Quit again.
  if (gQuitSignal != 0 && !Application::quitRequested) {
    Log::Debug("quit signal " + std::to_string(int(gQuitSignal)) + " received");
    Application::Quit(0);
  }
}

}  // namespace rp
