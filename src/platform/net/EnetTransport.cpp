/*
 * Sets the limits, throttling and timeouts of ENet hosts and peers, and sends each message on the
 * channel that matches its delivery.
 */
#include "platform/net/EnetTransport.h"

namespace rp::net {

void LimitHost(ENetHost* host) {
  host->maximumPacketSize = kMaxDatagramBytes;
  host->maximumWaitingData = 256 * 1024;
}

void KeepEveryPacket(ENetPeer* peer) {
  // With a deceleration of 0, ENet never lowers the share of unreliable packets it lets through.
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 0, 0);
}

void DropWhenSilent(ENetPeer* peer) {
  // ENet's own attempt limit, and at least 3 s of resending before a client counts as gone.
  enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, 3000, kSilentPeerLimitMs);
}

int DeepenServerSocket(ENetHost* host) {
  enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kServerSocketBufferBytes);
  enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kServerSocketBufferBytes);
  int got = 0;
  return enet_socket_get_option(host->socket, ENET_SOCKOPT_RCVBUF, &got) == 0 ? got : 0;
}

void SendPacket(ENetPeer* peer, const Bytes& bytes, Delivery delivery) {
  const bool reliable = delivery == Delivery::Reliable;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  // A queued packet belongs to ENet, which frees it; a refused one is still ours and would leak
  // without the destroy.
  if (enet_peer_send(peer, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

std::string AddressText(const ENetAddress& address) {
  char ip[64] = "?";
  enet_address_get_host_ip(&address, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(address.port);
}

}  // namespace rp::net
