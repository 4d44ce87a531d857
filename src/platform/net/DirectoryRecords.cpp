/*
 * Turns a server's own record and its room list into bytes for the shared directory and back. Each
 * decoder reads the fields in the order its encoder wrote them, so the two must change together.
 * The encoders apply no content rules; the decoders do, and return nothing for a record that
 * breaks one.
 */
#include "platform/net/DirectoryRecords.h"

#include "platform/net/Messages.h"
#include "platform/net/NameRules.h"

namespace rp::net {
namespace {

constexpr std::size_t kMaxIdBytes = 32;

}  // namespace

Bytes EncodeServerRecord(const ServerRecord& r) {
  ByteWriter w;
  w.U8(kDirectoryFormat);
  w.String(r.id);
  w.String(r.host);
  w.U16(r.port);
  w.U16(r.workers);
  w.U32(r.clients);
  w.U32(r.rooms);
  return w.ok() ? w.Take() : Bytes{};
}

std::optional<ServerRecord> DecodeServerRecord(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U8() != kDirectoryFormat) return std::nullopt;
  ServerRecord s;
  s.id = r.String(kMaxIdBytes);
  s.host = r.String(kMaxHostText);
  s.port = r.U16();
  s.workers = r.U16();
  s.clients = r.U32();
  s.rooms = r.U32();
  if (!r.DoneWhole() || s.id.empty() || s.host.empty() || s.port == 0 || !IsCleanText(s.id) || !IsCleanText(s.host))
    return std::nullopt;
  return s;
}

Bytes EncodeRoomRecords(const std::vector<RoomInfo>& rooms) {
  ByteWriter w;
  w.U8(kDirectoryFormat);
  // The reader refuses a count above the limit, so the list is cut first: 2,500 rooms become a
  // count of 2,000 and the first 2,000 entries.
  const std::size_t count = std::min(rooms.size(), kMaxDirectoryRooms);
  w.U16(std::uint16_t(count));
  for (std::size_t i = 0; i < count; ++i) {
    w.String(rooms[i].name);
    w.U8(std::uint8_t(rooms[i].playerCount));
    w.U8(std::uint8_t(rooms[i].maxPlayers));
  }
  return w.ok() ? w.Take() : Bytes{};
}

std::optional<std::vector<RoomInfo>> DecodeRoomRecords(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U8() != kDirectoryFormat) return std::nullopt;
  const std::size_t count = r.U16();
  // Checked before the reserve, since two outside bytes can claim up to 65,535 rooms.
  if (count > kMaxDirectoryRooms) return std::nullopt;
  std::vector<RoomInfo> rooms;
  rooms.reserve(count);
  for (std::size_t i = 0; i < count && r.ok(); ++i) {
    RoomInfo room;
    room.name = r.String(255);
    room.playerCount = r.U8();
    room.maxPlayers = r.U8();
    // Only open, visible rooms are listed; the rest must hold as for any room.
    if (room.name.empty() || CheckRoomName(room.name) || CheckRoomSize(room.maxPlayers) || room.playerCount < 1 ||
        room.playerCount > room.maxPlayers)
      r.Fail();
    // A room that failed is still added, but the loop then ends and DoneWhole drops the whole
    // list.
    rooms.push_back(std::move(room));
  }
  if (!r.DoneWhole()) return std::nullopt;
  return rooms;
}

}  // namespace rp::net
