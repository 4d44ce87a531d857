#pragma once
// Starts the connection to the rooms service when asked (each HOST, CONNECT or TRY AGAIN is
// a fresh attempt, whatever came before) and logs the region once connected. A connection
// that fails or drops is said on screen in one line, with a button to try again.
#include <functional>

#include "platform/core/Component.h"
#include "platform/net/NetListener.h"
#include "setup/Register.h"

namespace rp {

class Object;
class Text;

// networkMode (NetworkControllerStatics) is set while an online match scene runs; its
// players look up scene objects by name then.
class NetworkController : public Component, public net::NetListener, public NetworkControllerStatics {
 public:
  Text* statusText = nullptr;        // one line: connecting, or what went wrong
  Object* retryButton = nullptr;     // shown after a failure
  // Brings the connect screen forward (a drop can happen on any online screen).
  std::function<void()> showConnectScreen;

  void OnEnable() override;
  void OnDisable() override;

  // Connects with the stored settings (the chosen server's address).
  void Connect();
  void RetryOnClick() { Connect(); }

  void OnConnectedToMaster() override;
  void OnConnectionFailed(const std::string& message) override;
};

}  // namespace rp
