#pragma once
// The rooms service on the network: one UDP port, many clients, many rooms. Used by
// rallypoint-server and, on a thread of its own, by the game when it hosts.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/ServerCore.h"
#include "platform/net/Traffic.h"

namespace rp::net {

struct RoomServerOptions {
  std::string bindAddress;  // empty: every interface
  std::uint16_t port = kDefaultPort;  // 0: any free port (tests)
  ServerConfig config;
  // Connects, disconnects and drops, one line each; nothing logged when empty.
  std::function<void(const std::string&)> log;
};

// What the connection guard turned away.
struct ConnectionGuardStats {
  std::uint64_t connectsRefused = 0;  // connects dropped for too many from one address
  std::uint64_t halfOpenReset = 0;    // handshakes never finished in time
  std::uint64_t logLinesSkipped = 0;
};

class RoomServer {
 public:
  // Nothing (with the reason in *error) when the address cannot be bound.
  static std::unique_ptr<RoomServer> Start(const RoomServerOptions& options, std::string* error = nullptr);
  ~RoomServer();

  // Waits up to timeoutMs for traffic (less when a held-back relayed message falls due
  // sooner), handles everything that arrived, sends the replies and what has fallen due.
  void Service(int timeoutMs);
  // Called before each further read of the socket within one Service, so what other threads
  // handed over for this round (a room worker's seat tickets) is in place before the
  // datagrams that use it are handled.
  void SetBeforeEachRead(std::function<void()> beforeEachRead);
  // Seconds the last Service spent on work, after its wait for traffic.
  double lastRoundBusySeconds() const;
  // Tells every client the server is going away and gives the goodbyes a moment to leave.
  void Shutdown();

  std::uint16_t port() const;
  // The rules inside; only for the thread that services this server.
  ServerCore& core();
  // Seconds since the server started, on the clock its rules run on.
  double Now() const;
  ConnectionGuardStats guardStats() const;
  std::size_t clientCount() const;
  std::size_t roomCount() const;
  const ServerStats& stats() const;
  const RelayFaultStats& faultStats() const;
  // Message counts and bytes with one connected client; nothing for an unknown id.
  std::optional<TrafficCounters> clientTraffic(ClientId id) const;
  // Everything since the start, with clients gone and connected; the wire bytes are the
  // whole host's, handshakes and refused connections included.
  ServerTraffic traffic() const;

 private:
  struct Impl;
  explicit RoomServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp::net
