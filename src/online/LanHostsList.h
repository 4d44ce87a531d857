#pragma once
// JOIN's list of games and servers on the same network: while the screen shows, it asks the
// network every few seconds (LAN discovery) and shows each host that answered as
// "ON THIS NETWORK: <host name> - <rooms> rooms" (a plain dash: the game's font has no long
// one); pressing one connects to it. A host of
// another protocol version is listed as such and cannot be pressed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/LanDiscovery.h"

namespace rp {

class Button;
class Object;
class Text;

class LanHostsList : public Component {
 public:
  struct Row {
    Object* object = nullptr;
    Button* button = nullptr;
    Text* text = nullptr;
  };
  std::vector<Row> rows;
  // Where to ask (tests: 127.0.0.1 alone); the broadcast address and this computer by default.
  std::vector<std::string> targets = {"255.255.255.255", "127.0.0.1"};
  // Connects to "address:port".
  std::function<void(const std::string& address)> join;

  // "ON THIS NETWORK: den-pc - 2 rooms", or why it cannot be joined.
  static std::string Caption(const net::FoundHost& host);
  const std::vector<net::FoundHost>& hosts() const { return shown_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  std::unique_ptr<net::DiscoveryScanner> scanner_;
  std::vector<net::FoundHost> shown_;
};

}  // namespace rp
