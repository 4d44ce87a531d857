/*
 * Adapts the online match's network interface to the game's single client by passing calls
 * straight on. Two calls draw on something else: messages are taken from the shared match inbox,
 * which OnlinePump registers as a listener on the client, and connecting again uses the service's
 * stored target.
 */
#include "online/ServiceMatchLink.h"

#include "online/OnlineService.h"
#include "onlinematch/MatchInbox.h"

namespace rp {
namespace {

// Holds nothing itself: every call goes to the client of the moment, so a reset service
// (tests; a new connection) is followed without handing the link in again.
class ServiceLink final : public online::MatchLink {
 public:
  // The default target is declared on MatchLink alone, so a call through that type may leave it
  // out and reach every other device of the room.
  void Send(std::uint8_t type, std::span<const std::uint8_t> payload, net::Delivery delivery,
            net::ClientId target) override {
    OnlineService::Client().SendRoomMessage(type, payload, delivery, target);
  }
  // Taking empties the shared inbox, so a message goes to whichever caller takes it first and is
  // not handed out again.
  std::deque<net::RoomMessage> TakeInbox() override { return online::SharedMatchInbox().Take(); }

  net::ClientId localId() const override { return OnlineService::Client().localId(); }
  bool IsMasterClient() const override { return OnlineService::Client().IsMasterClient(); }
  const net::CurrentRoom* currentRoom() const override { return OnlineService::Client().currentRoom(); }

  net::ClientState state() const override { return OnlineService::Client().state(); }
  bool IsConnectedAndReady() const override { return OnlineService::Client().IsConnectedAndReady(); }
  bool InRoom() const override { return OnlineService::Client().InRoom(); }
  void AddListener(net::NetListener* listener) override { OnlineService::Client().AddListener(listener); }
  void RemoveListener(net::NetListener* listener) override { OnlineService::Client().RemoveListener(listener); }

  void SetRoomOpen(bool open) override { OnlineService::Client().SetRoomOpen(open); }
  void HandMasterTo(net::ClientId player) override { OnlineService::Client().HandMasterTo(player); }
  bool ConnectAgain() override {
    // False means no attempt was made because no target is stored. True means only that one was
    // begun; how it ends reaches the listeners.
    const std::optional<net::ServerAddress>& target = OnlineService::target();
    if (!target) return false;
    OnlineService::Client().Connect(target->host, target->port);
    return true;
  }
  void JoinRoom(const std::string& name) override { OnlineService::Client().JoinRoom(name); }
  void LeaveRoom() override { OnlineService::Client().LeaveRoom(); }
  void Disconnect() override { OnlineService::Client().Disconnect(); }
};

}  // namespace

online::MatchLink& ServiceMatchLink() {
  // One link serves the whole program, so its address can be kept while the client behind it is
  // replaced.
  static ServiceLink link;
  return link;
}

}  // namespace rp
