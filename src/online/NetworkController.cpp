/*
 * Dials the rooms service through the one shared client and turns the client's callbacks into the
 * status line and the retry button. Enabling adds this component as a listener and disabling
 * removes it, so outcomes reach the screen only in between. The target has to be set before
 * Connect runs, because it is read afresh on each attempt.
 */
#include "online/NetworkController.h"

#include "online/OnlineService.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace rp {

void NetworkController::OnEnable() { OnlineService::Client().AddListener(this); }
void NetworkController::OnDisable() { OnlineService::Client().RemoveListener(this); }

void NetworkController::Connect() {
  if (retryButton) retryButton->SetActive(false);
  // Every attempt is a new one: whatever the client was doing ends first.
  OnlineService::Client().Disconnect();
  const auto& target = OnlineService::target();
  // The hang-up above has already happened, so without a target the client simply stays
  // disconnected.
  if (!target) {
    if (statusText) statusText->text = "No server chosen.";
    return;
  }
  if (statusText) statusText->text = "CONNECTING TO " + target->Text() + " ...";
  OnlineService::Client().Connect(target->host, target->port);
}

void NetworkController::OnConnectedToMaster() {
  Log::Debug("We are now connected to the " + OnlineService::Client().CloudRegion() + " server!");
  if (statusText) statusText->text = "CONNECTED TO " + OnlineService::Client().serverAddress();
}

void NetworkController::OnConnectionFailed(const std::string& message) {
  if (statusText) statusText->text = message;
  if (retryButton) retryButton->SetActive(true);
  if (showConnectScreen) showConnectScreen();
}

}  // namespace rp
