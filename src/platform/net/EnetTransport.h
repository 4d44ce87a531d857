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
// The server lets a client go once it has not answered for kSilentPeerLimitMs (a killed game,
// a stopped process, a lost network): its seat in a room is then free for the device coming
// back, well within the match's 20 s to return, instead of after ENet's own 30 s.
inline constexpr std::uint32_t kSilentPeerLimitMs = 5000;
void DropWhenSilent(ENetPeer* peer);
// A server's socket takes every client's datagrams: at 4,000 clients sending 30 a second, the
// library's own 256 KiB queue fills in a few milliseconds of the thread not being scheduled,
// and the kernel drops what comes next. Asks for kServerSocketBufferBytes each way (the
// kernel caps it at net.core.rmem_max / wmem_max); returns the receive queue it got.
inline constexpr int kServerSocketBufferBytes = 8 * 1024 * 1024;
int DeepenServerSocket(ENetHost* host);
void SendPacket(ENetPeer* peer, const Bytes& bytes, Delivery delivery);
std::string AddressText(const ENetAddress& address);

}  // namespace rp::net
