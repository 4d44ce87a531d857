#pragma once
// What one server of a region keeps in the shared directory: its own record (where players
// reach it and how busy it is) and the list of its open, visible rooms. Both travel as bytes
// in the rooms protocol's own little-endian layout, and are read back with the same checks as
// a network message: another server's record is outside data.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/WireFormat.h"

namespace rp::net {

inline constexpr std::uint8_t kDirectoryFormat = 1;
// Rooms one server lists in the directory; more are left out of other servers' lists.
inline constexpr std::size_t kMaxDirectoryRooms = 2000;

struct ServerRecord {
  std::string id;      // random, fixed for the process's life
  std::string host;    // the public address players connect to
  std::uint16_t port = 0;  // the lobby's
  std::uint16_t workers = 0;
  std::uint32_t clients = 0;
  std::uint32_t rooms = 0;
  bool operator==(const ServerRecord&) const = default;
};

Bytes EncodeServerRecord(const ServerRecord& record);
std::optional<ServerRecord> DecodeServerRecord(std::span<const std::uint8_t> bytes);

// Rooms beyond kMaxDirectoryRooms are not written.
Bytes EncodeRoomRecords(const std::vector<RoomInfo>& rooms);
std::optional<std::vector<RoomInfo>> DecodeRoomRecords(std::span<const std::uint8_t> bytes);

}  // namespace rp::net
