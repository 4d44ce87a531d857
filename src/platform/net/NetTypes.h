#pragma once
// What the rooms service and the game say to each other, free of any transport detail.
#include <cstdint>
#include <string>
#include <vector>

namespace rp::net {

using ClientId = std::uint32_t;
inline constexpr ClientId kNoClient = 0;  // ids start at 1

inline constexpr std::uint16_t kDefaultPort = 7350;

// How a room message travels: reliable ones arrive once and in order (hits, points);
// unreliable ones may be lost and only the newest counts (positions at 30-60 Hz).
enum class Delivery : std::uint8_t { Reliable, Unreliable };

// One room as the lobby lists it. A description with no players, or closed, or hidden, tells
// a listing to drop the room.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = true;
  bool visible = true;
  bool operator==(const RoomInfo&) const = default;
};

struct RoomOptions {
  bool isVisible = true;
  bool isOpen = true;
  std::uint8_t maxPlayers = 2;
};

struct RoomPlayer {
  ClientId id = kNoClient;
  std::string name;
  bool operator==(const RoomPlayer&) const = default;
};

// A message relayed between the clients of a room. `sender` is stamped by the server, so it
// always names the client that really sent it.
struct RoomMessage {
  ClientId sender = kNoClient;
  std::uint8_t type = 0;
  std::vector<std::uint8_t> payload;
  Delivery delivery = Delivery::Reliable;
};

// Why a room could not be made or joined.
enum class RoomFailure : std::uint16_t {
  NameTaken = 1,
  InvalidName = 2,
  InvalidSize = 3,
  TooManyRooms = 4,
  NotFound = 5,
  Full = 6,
  Closed = 7,
  AlreadyInRoom = 8,
  Unavailable = 9,   // no worker can take the room now, or the seat is gone
  TooManyJoins = 10,
};

// Why the server ended a connection; travels as the disconnect's data so even a client
// that cannot read our messages learns it.
enum class DisconnectReason : std::uint32_t {
  None = 0,
  VersionMismatch = 1,
  ServerFull = 2,
  Flooding = 3,
  Garbage = 4,
  ShuttingDown = 5,
  HandshakeTimeout = 6,
  InvalidName = 7,
  Idle = 8,
};

// One line a person can act on.
std::string DescribeDisconnect(DisconnectReason reason);

}  // namespace rp::net
