/*
 * Moves peerCount over the fixed peers array: up to take in the first free slot, down past free
 * ones at the top.
 */
#include "platform/net/PeerTableReach.h"

namespace rp::net {

void ReachFirstFreeSlot(ENetHost* host, std::size_t slots) {
  for (std::size_t i = 0; i < slots; ++i) {
    if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) continue;
    // If slot 5 is the first free one and the reach is 5, it becomes 6.
    if (i >= host->peerCount) host->peerCount = i + 1;
    return;
  }
}

void TrimPeerReach(ENetHost* host) {
  while (host->peerCount > 1 && host->peers[host->peerCount - 1].state == ENET_PEER_STATE_DISCONNECTED) --host->peerCount;
}

}  // namespace rp::net
