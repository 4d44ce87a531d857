#pragma once
// What the server and the client share of ENet: channels, host limits, packets. Internal to
// the network library.
#include <enet/enet.h>

#include <string>

#include "platform/net/NetTypes.h"
#include "platform/net/WireFormat.h"

namespace rp::net {

// Channel 0 carries reliable messages, channel 1 unreliable sequenced ones.
inline constexpr std::size_t kChannelCount = 2;

// No packet larger than one message (so no large fragmented packets), and little
// waiting data per peer.
void LimitHost(ENetHost* host);
// ENet would drop unreliable packets whenever the round trip wavers; our messages are few and
// small and the server limits each client's rate, so every packet goes out.
void KeepEveryPacket(ENetPeer* peer);
void SendPacket(ENetPeer* peer, const Bytes& bytes, Delivery delivery);
std::string AddressText(const ENetAddress& address);

}  // namespace rp::net
