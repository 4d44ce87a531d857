#pragma once
// The rooms service's rules with no transport: clients, the lobby, rooms, their masters,
// and the relay of room messages and scene loads. The transport hands it each connection,
// each datagram and each disconnection, and carries out what it asks through ServerOutput.
// Everything a client sends is checked here: the handshake, names, room sizes, that a
// client acts only in its own room, that only the master closes the room or loads a level,
// and the client's message rate. A client that breaks the protocol is dropped; nobody else
// is affected.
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
};

struct ServerConfig {
  std::string region = "local";
  ServerLimits limits;
  // Made-up loss and delay on relayed room messages; off unless asked for (tests, soak runs).
  RelayFaultSettings faults;
};

class ServerOutput {
 public:
  virtual ~ServerOutput() = default;
  virtual void Send(ClientId to, const Bytes& bytes, Delivery delivery) = 0;
  // Ends the connection; the core has already forgotten the client.
  virtual void Drop(ClientId who, DisconnectReason reason) = 0;
  virtual void LogLine(const std::string& line) = 0;
};

struct ServerStats {
  std::uint64_t clientsServed = 0;
  std::uint64_t clientsDropped = 0;  // for flooding, garbage, a wrong version or no hello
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
  // Drops connections that never said hello.
  void Tick(double now);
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
  void OnSend(Client& c, const msg::SendToRoom& m, Delivery delivery);
  // One relayed copy to `to`: straight out, or through the made-up faults when they are on.
  void Relay(const Client& from, ClientId to, const Bytes& bytes, Delivery delivery);
  void Enter(Client& c, Room& room);
  void LeaveRoom(Client& c);
  void Kick(Client& c, DisconnectReason reason, const std::string& why);

  void SendTo(const Client& c, const ServerMessage& m, Delivery delivery = Delivery::Reliable);
  void SendRoomList(const Client& c);
  // Tells every client in the lobby how this room looks now.
  void AnnounceRoom(const RoomInfo& room);
  RoomInfo Describe(const Room& room) const;
  std::string FreeRoomName();

  ServerConfig config_;
  ServerOutput& out_;
  std::map<ClientId, std::unique_ptr<Client>> clients_;
  std::map<std::string, std::unique_ptr<Room>, std::less<>> rooms_;
  std::uint64_t roomSerial_ = 0;
  ServerStats stats_;
  RelayFaults faults_;
};

}  // namespace rp::net
