#pragma once
// Every message of the rooms protocol, and its encoding. Client-to-server and
// server-to-client messages share one numbering so a decoder can tell a message that went
// the wrong way from a valid one. Decode accepts a message only when it reads whole, with
// no byte left over; names are checked against the naming rules by the server, not here,
// so a long name is answered with a reason rather than a dropped connection.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/WireFormat.h"

namespace rp::net {

// Longest room payload: the relayed form with its header still fits one datagram.
inline constexpr std::size_t kMaxRoomPayload = 1024;
// Longest text of a refusal or failure message.
inline constexpr std::size_t kMaxReasonText = 200;
// Longest room list in one message; longer lists go out in several.
inline constexpr std::size_t kMaxRoomsPerUpdate = 24;
inline constexpr std::size_t kMaxPlayersInRoom = 16;
// Longest host name a move to another server may carry.
inline constexpr std::size_t kMaxHostText = 253;

namespace msg {

// Client to server.
struct Hello {  // layout fixed for every version: magic, version, name
  std::uint32_t magic = kProtocolMagic;
  std::uint16_t version = kProtocolVersion;
  std::string name;
};
struct SetName { std::string name; };
struct JoinLobby {};
struct LeaveLobby {};
struct CreateRoom {
  std::string name;  // empty: the server names it
  RoomOptions options;
};
struct JoinRoom { std::string name; };
struct LeaveRoom {};
struct SetRoomOpen { bool open = true; };
struct LoadLevel { std::int32_t buildIndex = 0; };
struct SendToRoom {
  ClientId target = kNoClient;  // kNoClient: everyone else in the room
  std::uint8_t type = 0;
  Bytes payload;
};
// Sent to a room worker right after its welcome: the seat the lobby kept there.
struct ClaimSeat { std::uint64_t ticket = 0; };
// The room's master gives the master's part to another player of its room (a master that
// dropped out of its match and came back takes it up again).
struct HandMaster { ClientId to = kNoClient; };

// Server to client.
struct Welcome {
  std::uint16_t version = kProtocolVersion;
  ClientId you = kNoClient;
  std::string region;
  std::string name;  // the name the server holds for you
};
struct Refused {  // sent just before the server disconnects
  DisconnectReason reason = DisconnectReason::None;
  std::uint16_t serverVersion = kProtocolVersion;
  std::string text;
};
struct NameRefused { std::string text; };
struct RoomList { std::vector<RoomInfo> rooms; };
struct CreateRoomFailed {
  RoomFailure code = RoomFailure::NameTaken;
  std::string text;
};
struct JoinRoomFailed {
  RoomFailure code = RoomFailure::NotFound;
  std::string text;
};
struct JoinedRoom {
  RoomInfo room;
  ClientId master = kNoClient;
  std::vector<RoomPlayer> players;  // in join order
};
struct PlayerEntered { RoomPlayer player; };
struct PlayerLeft {
  ClientId id = kNoClient;
  ClientId master = kNoClient;  // the master after the leave
};
struct RoomOpenChanged { bool open = true; };
struct LevelLoad {
  ClientId sender = kNoClient;
  std::int32_t buildIndex = 0;
};
struct FromRoom {
  ClientId sender = kNoClient;
  std::uint8_t type = 0;
  Bytes payload;
};
// Ends the room lists that answer a lobby join: every visible room has been listed.
struct LobbyListEnd {};
// The room asked for lives on another port or server: connect there, say hello, then claim
// the seat with the ticket (or, with ticket 0, ask that server to join the room by name).
struct MoveToServer {
  std::string host;  // empty: the host this client is talking to now
  std::uint16_t port = 0;
  std::uint64_t ticket = 0;
  std::string room;
};
// The room's master is now another player (handed over; a leave says it in PlayerLeft).
struct MasterChanged { ClientId master = kNoClient; };

}  // namespace msg

using ClientMessage = std::variant<msg::Hello, msg::SetName, msg::JoinLobby, msg::LeaveLobby, msg::CreateRoom,
                                   msg::JoinRoom, msg::LeaveRoom, msg::SetRoomOpen, msg::LoadLevel,
                                   msg::SendToRoom, msg::ClaimSeat, msg::HandMaster>;
using ServerMessage =
    std::variant<msg::Welcome, msg::Refused, msg::NameRefused, msg::RoomList, msg::CreateRoomFailed,
                 msg::JoinRoomFailed, msg::JoinedRoom, msg::PlayerEntered, msg::PlayerLeft, msg::RoomOpenChanged,
                 msg::LevelLoad, msg::FromRoom, msg::LobbyListEnd, msg::MoveToServer, msg::MasterChanged>;

// Empty when the message cannot be encoded (a string or list longer than its length field
// holds, or more than one datagram): such a message is never sent.
Bytes Encode(const ClientMessage& message);
Bytes Encode(const ServerMessage& message);

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes);
std::optional<ServerMessage> DecodeServerMessage(std::span<const std::uint8_t> bytes);

// The version a hello states, when the bytes start like a hello of any version.
std::optional<std::uint16_t> PeekHelloVersion(std::span<const std::uint8_t> bytes);

}  // namespace rp::net
