#pragma once
// SIGINT and SIGTERM end the game cleanly: the handler only raises a flag, and the frame
// loop turns it into Application::Quit at the start of the next frame, so saves and
// OnQuit run on the main thread as for any other quit.
#include "platform/core/Subsystem.h"

namespace rp {

void InstallQuitSignalHandlers();
bool QuitSignalReceived();

// Checks the flag once per frame.
class QuitSignalWatcher : public Subsystem {
 public:
  void PollEvents() override;
};

}  // namespace rp
