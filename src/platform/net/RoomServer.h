#pragma once
// The rooms service on the network: one UDP port, many clients, many rooms. Used by
// rallypoint-server and, on a thread of its own, by the game when it hosts.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/Histogram.h"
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

// Upper bounds (seconds) of the buckets of the server's own time per message, from 10 us up.
inline constexpr std::array<double, 15> kRelayTimeBuckets = {0.00001, 0.000025, 0.00005, 0.0001, 0.0002,
                                                             0.0003,  0.0005,   0.00075, 0.001,  0.0025,
                                                             0.005,   0.01,     0.025,   0.1,    1.0};
using RelayTimeHistogram = BucketHistogram<kRelayTimeBuckets>;

// How long client datagrams stay with the server, in the two parts the server can tell apart.
struct RelayTiming {
  // From a client's datagram read off the socket to each message it caused (a relay to every
  // other player, or a reply) handed to the kernel: the server's own work and batching.
  RelayTimeHistogram residence;
  // From a datagram's arrival at the server's socket to its read: the wait for the thread to
  // come round (or be scheduled at all). One datagram in kSocketWaitSampling is measured.
  RelayTimeHistogram socketWait;
};
inline constexpr unsigned kSocketWaitSampling = 8;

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
  const RelayTiming& relayTiming() const;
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
