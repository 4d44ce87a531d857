/*
 * Connects one ENet peer to a server on the loopback address and sends it whatever bytes a test
 * supplies, well formed or not. The constructor only starts the connection; Service has to be
 * called repeatedly to complete it, collect decoded replies and notice a disconnect. Tests then
 * read the public state or ask Last for a reply of one type.
 */
#pragma once
// A client that speaks raw datagrams to the server, to say what the real client never would:
// garbage, floods, old versions, other players' ids.
#include <enet/enet.h>

#include <cstdint>
#include <vector>

#include "platform/net/Messages.h"

namespace rp::test {

class HostileClient {
 public:
  // `from`: the loopback address to send from (127.0.0.2 and up count as other computers).
  explicit HostileClient(std::uint16_t port, const char* from = nullptr) {
    enet_initialize();
    // The port stays zero, so the system picks the sending port.
    ENetAddress source{};
    if (from) enet_address_set_host_ip(&source, from);
    host_ = enet_host_create(from ? &source : nullptr, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
  }
  ~HostileClient() {
    if (peer_ && connected) enet_peer_disconnect_now(peer_, 0);
    enet_host_destroy(host_);
    enet_deinitialize();
  }

  void Service() {
    ENetEvent event;
    // The zero timeout keeps this from blocking, and the cap of 256 events lets a call end even
    // under a steady stream.
    for (int i = 0; i < 256 && enet_host_service(host_, &event, 0) > 0; ++i) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        connected = false;
        dropped = true;
        dropReason = event.data;
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        // Replies that do not decode are left out of received, but their packet is freed all the
        // same.
        if (auto m = net::DecodeServerMessage({event.packet->data, event.packet->dataLength}))
          received.push_back(*m);
        enet_packet_destroy(event.packet);
      }
    }
    enet_host_flush(host_);
  }

  void SendRaw(const std::vector<std::uint8_t>& bytes, bool reliable = true) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // Reliable bytes go on channel 0 and unreliable ones on channel 1.
    enet_peer_send(peer_, reliable ? 0 : 1, p);
    enet_host_flush(host_);
  }
  void Send(const net::ClientMessage& m, bool reliable = true) { SendRaw(net::Encode(m), reliable); }

  template <class T>
  const T* Last() const {
    // Searches from the newest reply back. The pointer leads into received, so a later Service
    // that adds replies can invalidate it.
    for (auto it = received.rbegin(); it != received.rend(); ++it)
      if (auto* typed = std::get_if<T>(&*it)) return typed;
    return nullptr;
  }

  bool connected = false;
  bool dropped = false;
  std::uint32_t dropReason = 0;
  std::vector<net::ServerMessage> received;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};

}  // namespace rp::test
