// Feeds arbitrary bytes to the readers of the records other servers keep in the region's
// directory. A record that reads must be acceptable and encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/DirectoryRecords.h"
#include "platform/net/NameRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto server = rp::net::DecodeServerRecord(bytes)) {
    if (server->port == 0 || server->host.empty()) std::abort();
    const rp::net::Bytes again = rp::net::EncodeServerRecord(*server);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  if (auto rooms = rp::net::DecodeRoomRecords(bytes)) {
    for (const rp::net::RoomInfo& r : *rooms)
      if (rp::net::CheckRoomName(r.name) || r.playerCount < 1 || r.playerCount > r.maxPlayers) std::abort();
    const rp::net::Bytes again = rp::net::EncodeRoomRecords(*rooms);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  return 0;
}
