#pragma once
// The rooms service's rules with no transport: clients, the lobby, rooms, their masters,
// and the relay of room messages and scene loads. The transport hands it each connection,
// each datagram and each disconnection, and carries out what it asks through ServerOutput.
// Everything a client sends is checked here: the handshake, names, room sizes, that a
// client acts only in its own room, that only the master closes the room or loads a level,
// and the client's message rate. A client that breaks the protocol is dropped; nobody else
// is affected.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/Messages.h"
#include "platform/net/RateLimiter.h"
#include "platform/net/RelayFaults.h"
#include "platform/net/RoomPlacement.h"

namespace rp::net {

struct ServerLimits {
  int maxClients = 1024;
  // Room creations a client may make within a minute (a client is in one room at a time).
  int roomsPerClientPerMinute = 12;
  // Messages and bytes a client may send: sustained per second, and in one burst.
  double messagesPerSecond = 200.0;
  double messageBurst = 400.0;
  double bytesPerSecond = 64.0 * 1024.0;
  double byteBurst = 128.0 * 1024.0;
  // Seconds a new connection has to say hello.
  double handshakeSeconds = 5.0;
  // Seconds a client outside any room may stay silent before it is let go.
  double idleSeconds = 600.0;
  // Connections from one address at once (players behind one router need a few).
  int clientsPerAddress = 8;
  // Share of the transport's peer table kept for addresses that hold no peer yet.
  double tableShareForNewAddresses = 0.25;
  // Joins, seat claims and open/close toggles: sustained per second, and in one burst.
  double roomMovesPerSecond = 0.5;
  double roomMoveBurst = 10.0;
  // Seconds between the lobby's announcements of changed rooms.
  double announceSeconds = 0.1;
};

// A standalone server keeps its lobby and its rooms together (the game's own server, and
// rallypoint-server with one worker). A lobby sends every room to its workers; a worker keeps
// rooms only for the clients the lobby sends it, with a ticket.
enum class ServerRole : std::uint8_t { Standalone, Lobby, Worker };

struct ServerConfig {
  std::string region = "local";
  ServerRole role = ServerRole::Standalone;
  // Seconds a seat ticket stays valid on a worker.
  double ticketSeconds = 10.0;
  ServerLimits limits;
  // Made-up loss and delay on relayed room messages; off unless asked for (tests, soak runs).
  RelayFaultSettings faults;
};

class ServerOutput {
 public:
  virtual ~ServerOutput() = default;
  virtual void Send(ClientId to, const Bytes& bytes, Delivery delivery) = 0;
  // Ends the connection; the core has already forgotten the client. `why` is for the log.
  virtual void Drop(ClientId who, DisconnectReason reason, const std::string& why) = 0;
  virtual void LogLine(const std::string& line) = 0;
  // True when so much sent to this client waits for its acknowledgement that lobby news
  // should not be queued behind it (it is sent the whole list once it has caught up).
  virtual bool Backlogged(ClientId) const { return false; }
};

inline constexpr std::size_t kDisconnectReasons = 9;  // DisconnectReason values 0..8

struct ServerStats {
  std::uint64_t clientsServed = 0;
  std::uint64_t clientsDropped = 0;  // for flooding, garbage, a wrong version or no hello
  std::array<std::uint64_t, kDisconnectReasons> droppedFor{};  // by DisconnectReason
  std::uint64_t roomsCreated = 0;
  std::uint64_t messagesRelayed = 0;  // room messages and scene loads, one per receiving client, once sent
};

class ServerCore {
 public:
  ServerCore(ServerConfig config, ServerOutput& out);
  ~ServerCore();

  // A new connection; false when the server is full (the caller then refuses it).
  bool Connect(ClientId id, const std::string& address, double now);
  void Receive(ClientId id, std::span<const std::uint8_t> bytes, Delivery delivery, double now);
  void Disconnect(ClientId id);
  // Drops connections that never said hello, and forgets tickets nobody claimed.
  void Tick(double now);
  // Sends the room changes gathered since the last call to the lobby's clients: one
  // description per changed room, however often it changed (every service round).
  void FlushAnnouncements(double now);

  // Lobby: where rooms go. Without one a lobby can make no room.
  void SetPlacement(RoomPlacement* placement) { placement_ = placement; }
  // Lobby: a room another worker or server holds, as it looks now; a description with no
  // players forgets it. `holder` names who holds it, for SeatInRoom.
  void UpdateRemoteRoom(const RoomInfo& room, const std::string& holder);
  // Lobby: every room of `holder` is gone (a worker or server that stopped).
  void ForgetRemoteRooms(const std::string& holder);
  std::size_t remoteRoomCount() const { return remote_.size(); }
  // The open, visible rooms with players that this process holds (itself or on its workers,
  // not those other servers hold), for the region's directory.
  std::vector<RoomInfo> ListedRoomsHeldHere() const;

  // Worker: a client will come with this ticket.
  void ExpectSeat(const SeatTicket& ticket, double now);
  // Worker: every room that changed since the last call, as it looks now (no players: gone).
  std::vector<RoomInfo> TakeRoomChanges();
  // Sends the relayed messages that the made-up delay held back until `now`.
  void ReleaseDue(double now);
  // When the next held-back message falls due; nothing when none waits.
  std::optional<double> NextDue() const { return faults_.NextDue(); }
  const RelayFaultStats& faultStats() const { return faults_.stats(); }

  std::size_t clientCount() const { return clients_.size(); }
  std::size_t roomCount() const { return rooms_.size(); }
  const ServerStats& stats() const { return stats_; }
  const ServerConfig& config() const { return config_; }

 private:
  struct Client;
  struct Room;

  void Handle(Client& c, const ClientMessage& m, Delivery delivery);
  void OnHello(Client& c, const msg::Hello& m);
  void OnCreateRoom(Client& c, const msg::CreateRoom& m);
  void OnJoinRoom(Client& c, const std::string& name);
  void OnClaimSeat(Client& c, std::uint64_t ticket);
  void OnHandMaster(Client& c, ClientId to);
  void MakeRoom(Client& c, const std::string& name, const RoomOptions& options);
  bool NameInUse(const std::string& name) const;
  void OnSend(Client& c, const msg::SendToRoom& m, Delivery delivery);
  // One relayed copy to `to`: straight out, or through the made-up faults when they are on.
  void Relay(const Client& from, ClientId to, const Bytes& bytes, Delivery delivery);
  void Enter(Client& c, Room& room);
  void LeaveRoom(Client& c);
  void Kick(Client& c, DisconnectReason reason, const std::string& why);

  void SendTo(const Client& c, const ServerMessage& m, Delivery delivery = Delivery::Reliable);
  void SendRoomList(Client& c);
  // The changes waiting for the next announcement round that this client has not seen.
  void SendPendingTo(Client& c);
  // Tells every client in the lobby how this room looks now.
  void AnnounceRoom(const RoomInfo& room);
  RoomInfo Describe(const Room& room) const;
  std::string FreeRoomName();

  ServerConfig config_;
  ServerOutput& out_;
  std::map<ClientId, std::unique_ptr<Client>> clients_;
  std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
  std::uint64_t roomSerial_ = 0;
  double lastAnnounce_ = -1e9;
  // Some lobby client may still be owed the whole list; without one, and with nothing to
  // announce, a round does not look at every client.
  bool someLobbyStale_ = false;
  ServerStats stats_;
  RoomPlacement* placement_ = nullptr;
  struct RemoteRoom {
    RoomInfo info;
    std::string holder;
  };
  std::map<std::string, RemoteRoom, std::less<>> remote_;
  struct ExpectedSeat {
    SeatTicket ticket;
    double expiresAt = 0.0;
  };
  std::map<std::uint64_t, ExpectedSeat> seats_;
  // Changed rooms not yet announced, and (on a worker) not yet reported to the lobby.
  struct Pending {
    RoomInfo room;
    std::uint64_t serial = 0;  // when it last changed, in announcement order
  };
  std::map<std::string, Pending, std::less<>> pendingAnnouncements_;
  std::uint64_t announceSerial_ = 0;
  std::map<std::string, RoomInfo, std::less<>> pendingReports_;
  RelayFaults faults_;
};

}  // namespace rp::net
