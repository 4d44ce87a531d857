/*
 * Turns each client and server message into the bytes of one datagram and back. Encoding writes a
 * type byte, the base plus the message's index in its variant, and then the Write for that message
 * adds the fields. Decoding picks the alternative from the type byte, runs its Read and accepts
 * the result only if the bytes were used up without a failure. Nothing on the wire marks the
 * fields, so both functions of a message must agree on order and widths. Callers must test for an
 * empty result, which is how both directions report failure.
 */
#include "platform/net/Messages.h"

#include <utility>

namespace rp::net {
namespace {

// Type bytes: client messages count up from 0x01, server messages from 0x40, each in the
// order of its variant. Never reorder; add new messages at the end and raise the version.
constexpr std::uint8_t kClientBase = 0x01;
// The client decoder turns 0x40 into index 63, so the two ranges stay apart as long as there are
// at most 63 client messages.
constexpr std::uint8_t kServerBase = 0x40;
// Names travel with room to spare so that a long one reaches the server's rules and is
// answered with a reason; the rules themselves are far shorter.
constexpr std::size_t kMaxWireName = 255;

// Both counts travel as one byte, so a value above 255 would wrap: 300 arrives as 44.
void WriteRoom(ByteWriter& w, const RoomInfo& r) {
  w.String(r.name);
  w.U8(std::uint8_t(r.playerCount));
  w.U8(std::uint8_t(r.maxPlayers));
  w.Bool(r.open);
  w.Bool(r.visible);
}

RoomInfo ReadRoom(ByteReader& r) {
  RoomInfo room;
  room.name = r.String(kMaxWireName);
  room.playerCount = r.U8();
  room.maxPlayers = r.U8();
  room.open = r.Bool();
  room.visible = r.Bool();
  return room;
}

void WritePlayer(ByteWriter& w, const RoomPlayer& p) {
  w.U32(p.id);
  w.String(p.name);
}

RoomPlayer ReadPlayer(ByteReader& r) {
  RoomPlayer p;
  p.id = r.U32();
  p.name = r.String(kMaxWireName);
  return p;
}

// One Write and one Read per message; both sides of a message stay next to each other.
void Write(ByteWriter& w, const msg::Hello& m) { w.U32(m.magic); w.U16(m.version); w.String(m.name); }
void Read(ByteReader& r, msg::Hello& m) {
  m.magic = r.U32();
  m.version = r.U16();
  m.name = r.String(kMaxWireName);
  if (m.magic != kProtocolMagic) r.Fail();
}
void Write(ByteWriter& w, const msg::SetName& m) { w.String(m.name); }
void Read(ByteReader& r, msg::SetName& m) { m.name = r.String(kMaxWireName); }
// Messages without fields travel as their type byte alone; the empty pair is still needed for the
// calls in EncodeAny and ReadAlternative to compile.
void Write(ByteWriter&, const msg::JoinLobby&) {}
void Read(ByteReader&, msg::JoinLobby&) {}
void Write(ByteWriter&, const msg::LeaveLobby&) {}
void Read(ByteReader&, msg::LeaveLobby&) {}
void Write(ByteWriter& w, const msg::CreateRoom& m) {
  w.String(m.name);
  w.U8(m.options.maxPlayers);
  w.Bool(m.options.isVisible);
  w.Bool(m.options.isOpen);
}
void Read(ByteReader& r, msg::CreateRoom& m) {
  m.name = r.String(kMaxWireName);
  m.options.maxPlayers = r.U8();
  m.options.isVisible = r.Bool();
  m.options.isOpen = r.Bool();
}
void Write(ByteWriter& w, const msg::JoinRoom& m) { w.String(m.name); }
void Read(ByteReader& r, msg::JoinRoom& m) { m.name = r.String(kMaxWireName); }
void Write(ByteWriter&, const msg::LeaveRoom&) {}
void Read(ByteReader&, msg::LeaveRoom&) {}
void Write(ByteWriter& w, const msg::SetRoomOpen& m) { w.Bool(m.open); }
void Read(ByteReader& r, msg::SetRoomOpen& m) { m.open = r.Bool(); }
void Write(ByteWriter& w, const msg::LoadLevel& m) { w.I32(m.buildIndex); }
void Read(ByteReader& r, msg::LoadLevel& m) { m.buildIndex = r.I32(); }
// m.type belongs to the payload and is not the message's own type byte, which EncodeAny has
// already written.
void Write(ByteWriter& w, const msg::SendToRoom& m) { w.U32(m.target); w.U8(m.type); w.Blob(m.payload); }
void Read(ByteReader& r, msg::SendToRoom& m) {
  m.target = r.U32();
  m.type = r.U8();
  m.payload = r.Blob(kMaxRoomPayload);
}

void Write(ByteWriter& w, const msg::Welcome& m) { w.U16(m.version); w.U32(m.you); w.String(m.region); w.String(m.name); }
void Read(ByteReader& r, msg::Welcome& m) {
  m.version = r.U16();
  m.you = r.U32();
  m.region = r.String(kMaxWireName);
  m.name = r.String(kMaxWireName);
}
void Write(ByteWriter& w, const msg::Refused& m) { w.U32(std::uint32_t(m.reason)); w.U16(m.serverVersion); w.String(m.text); }
void Read(ByteReader& r, msg::Refused& m) {
  m.reason = DisconnectReason(r.U32());
  m.serverVersion = r.U16();
  m.text = r.String(kMaxReasonText);
}
void Write(ByteWriter& w, const msg::NameRefused& m) { w.String(m.text); }
void Read(ByteReader& r, msg::NameRefused& m) { m.text = r.String(kMaxReasonText); }
void Write(ByteWriter& w, const msg::RoomList& m) {
  // One byte holds the count, and Read fails a message above kMaxRoomsPerUpdate, so a longer list
  // must be split before it gets here.
  w.U8(std::uint8_t(m.rooms.size()));
  for (const RoomInfo& room : m.rooms) WriteRoom(w, room);
}
void Read(ByteReader& r, msg::RoomList& m) {
  const std::size_t count = r.U8();
  if (count > kMaxRoomsPerUpdate) r.Fail();
  // Fail does not leave the function; r.ok() ends the loop, so a count that is too high reads no
  // room and a broken room stops the rest.
  for (std::size_t i = 0; i < count && r.ok(); ++i) m.rooms.push_back(ReadRoom(r));
}
void Write(ByteWriter& w, const msg::CreateRoomFailed& m) { w.U16(std::uint16_t(m.code)); w.String(m.text); }
void Read(ByteReader& r, msg::CreateRoomFailed& m) { m.code = RoomFailure(r.U16()); m.text = r.String(kMaxReasonText); }
void Write(ByteWriter& w, const msg::JoinRoomFailed& m) { w.U16(std::uint16_t(m.code)); w.String(m.text); }
void Read(ByteReader& r, msg::JoinRoomFailed& m) { m.code = RoomFailure(r.U16()); m.text = r.String(kMaxReasonText); }
void Write(ByteWriter& w, const msg::JoinedRoom& m) {
  WriteRoom(w, m.room);
  w.U32(m.master);
  w.U8(std::uint8_t(m.players.size()));
  for (const RoomPlayer& p : m.players) WritePlayer(w, p);
}
void Read(ByteReader& r, msg::JoinedRoom& m) {
  m.room = ReadRoom(r);
  m.master = r.U32();
  const std::size_t count = r.U8();
  if (count > kMaxPlayersInRoom) r.Fail();
  for (std::size_t i = 0; i < count && r.ok(); ++i) m.players.push_back(ReadPlayer(r));
}
void Write(ByteWriter& w, const msg::PlayerEntered& m) { WritePlayer(w, m.player); }
void Read(ByteReader& r, msg::PlayerEntered& m) { m.player = ReadPlayer(r); }
void Write(ByteWriter& w, const msg::PlayerLeft& m) { w.U32(m.id); w.U32(m.master); }
void Read(ByteReader& r, msg::PlayerLeft& m) { m.id = r.U32(); m.master = r.U32(); }
void Write(ByteWriter& w, const msg::RoomOpenChanged& m) { w.Bool(m.open); }
void Read(ByteReader& r, msg::RoomOpenChanged& m) { m.open = r.Bool(); }
void Write(ByteWriter& w, const msg::LevelLoad& m) { w.U32(m.sender); w.I32(m.buildIndex); }
void Read(ByteReader& r, msg::LevelLoad& m) { m.sender = r.U32(); m.buildIndex = r.I32(); }
void Write(ByteWriter& w, const msg::FromRoom& m) { w.U32(m.sender); w.U8(m.type); w.Blob(m.payload); }
void Read(ByteReader& r, msg::FromRoom& m) {
  m.sender = r.U32();
  m.type = r.U8();
  m.payload = r.Blob(kMaxRoomPayload);
}
void Write(ByteWriter&, const msg::LobbyListEnd&) {}
void Read(ByteReader&, msg::LobbyListEnd&) {}
void Write(ByteWriter& w, const msg::ClaimSeat& m) { w.U64(m.ticket); }
void Read(ByteReader& r, msg::ClaimSeat& m) {
  m.ticket = r.U64();
  // Ticket 0 means no seat, as in MoveToServer, so there would be nothing to claim.
  if (m.ticket == 0) r.Fail();
}
void Write(ByteWriter& w, const msg::MoveToServer& m) {
  w.String(m.host);
  w.U16(m.port);
  w.U64(m.ticket);
  w.String(m.room);
}
// A ticket with an empty room passes, and so does ticket 0 with a room name; ticket 0 with an
// empty room fails.
void Read(ByteReader& r, msg::MoveToServer& m) {
  m.host = r.String(kMaxHostText);
  m.port = r.U16();
  m.ticket = r.U64();
  m.room = r.String(kMaxWireName);
  // Port 0 cannot be connected to; a move with neither a seat nor a room leads nowhere.
  if (m.port == 0 || (m.ticket == 0 && m.room.empty())) r.Fail();
}

void Write(ByteWriter& w, const msg::HandMaster& m) { w.U32(m.to); }
void Read(ByteReader& r, msg::HandMaster& m) {
  m.to = r.U32();
  if (m.to == kNoClient) r.Fail();
}
void Write(ByteWriter& w, const msg::MasterChanged& m) { w.U32(m.master); }
void Read(ByteReader& r, msg::MasterChanged& m) {
  m.master = r.U32();
  if (m.master == kNoClient) r.Fail();
}

// Serves both directions: with base 0x40 the variant's third alternative, index 2, gets type byte
// 0x42. A new message without its Write does not compile.
template <class Variant>
Bytes EncodeAny(const Variant& message, std::uint8_t base) {
  ByteWriter w;
  w.U8(std::uint8_t(base + message.index()));
  std::visit([&](const auto& m) { Write(w, m); }, message);
  // LimitHost gives ENet the same size limit, so a bigger message stops here and comes back as
  // empty bytes.
  if (!w.ok() || w.bytes().size() > kMaxDatagramBytes) return {};
  return w.Take();
}

// Builds the alternative whose index is `index` and reads it; nothing when no alternative
// has that index.
template <class Variant, std::size_t... I>
std::optional<Variant> ReadAlternative(std::size_t index, ByteReader& r, std::index_sequence<I...>) {
  std::optional<Variant> out;
  ((index == I ? (out.emplace(std::in_place_index<I>), Read(r, std::get<I>(*out)), void()) : void()), ...);
  return out;
}

template <class Variant>
std::optional<Variant> DecodeAny(std::span<const std::uint8_t> bytes, std::uint8_t base) {
  if (bytes.empty() || bytes.size() > kMaxDatagramBytes) return std::nullopt;
  ByteReader r(bytes);
  const std::uint8_t type = r.U8();
  // Keeps type - base from going negative, which would become a huge index once converted to
  // std::size_t.
  if (type < base) return std::nullopt;
  std::optional<Variant> out = ReadAlternative<Variant>(
      type - base, r, std::make_index_sequence<std::variant_size_v<Variant>>{});
  // Leftover bytes count as an error too, so a field added on one side only makes the other refuse
  // the message.
  if (!out || !r.DoneWhole()) return std::nullopt;
  return out;
}

}  // namespace

Bytes Encode(const ClientMessage& message) { return EncodeAny(message, kClientBase); }
Bytes Encode(const ServerMessage& message) { return EncodeAny(message, kServerBase); }

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes) {
  return DecodeAny<ClientMessage>(bytes, kClientBase);
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> bytes) {
  return DecodeAny<ServerMessage>(bytes, kServerBase);
}

// Reads just the type, magic and version, so it also works on a greeting whose later fields differ
// in another version. This needs Hello to stay the first client message, with those two fields in
// front. The name is left unread, hence ok() and not DoneWhole at the end.
std::optional<std::uint16_t> PeekHelloVersion(std::span<const std::uint8_t> bytes) {
  ByteReader r(bytes);
  if (r.U8() != kClientBase) return std::nullopt;
  if (r.U32() != kProtocolMagic) return std::nullopt;
  const std::uint16_t version = r.U16();
  if (!r.ok()) return std::nullopt;
  return version;
}

}  // namespace rp::net
