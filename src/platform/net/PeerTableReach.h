#pragma once
// How far into a server host's peer table the library looks. The table is made once, for the
// most clients the server may hold, and the library walks the whole of it two or three times
// in every service call and flush, free slots included: at 4,000 slots a third of a busy
// worker's time went to stepping over free ones. A new peer always takes the lowest free
// slot, so the slots in use sit at the bottom; the library is told to look only as far as
// the highest of them. Internal to the network library.
#include <enet/enet.h>

#include <cstddef>

namespace rp::net {

// Before the library handles a connect: its first free slot (where the new peer goes) is
// within reach, if the table has one. `slots` is the table's real size.
void ReachFirstFreeSlot(ENetHost* host, std::size_t slots);
// Free slots at the top of the reach are left out again.
void TrimPeerReach(ENetHost* host);

}  // namespace rp::net
