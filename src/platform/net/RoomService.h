#pragma once
// rallypoint-server past one core: a lobby on the main port and room workers, each a thread
// with its own host on its own port. The lobby keeps no room itself: a new room goes to the
// worker with the fewest clients and its players are sent there with a ticket. Room traffic
// stays on its worker's thread; the lobby hears of rooms and client counts through one
// locked queue, once per worker round in which something changed, never per message.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Histogram.h"
#include "platform/net/RedisDirectory.h"
#include "platform/net/RoomServer.h"

namespace rp::net {

inline constexpr int kMaxWorkers = 64;

struct RoomServiceOptions {
  RoomServerOptions lobby;  // address, port, limits (each worker takes the same), log
  int workers = 1;          // 0: no workers; the lobby keeps its rooms as the game's own server does
  // First worker port; 0: the ports right after the lobby's (any free ports when the lobby's is 0).
  std::uint16_t firstWorkerPort = 0;
  bool anyWorkerPorts = false;  // any free ports, whatever the lobby's (tests)
  // The region's shared directory; without one this server lists only its own rooms.
  std::optional<DirectoryOptions> directory;
  std::string publicHost;  // where players of other servers reach this one
};

// Upper bounds (seconds) of the buckets of a round's work time.
inline constexpr std::array<double, 9> kTickBuckets = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.1};

using TickHistogram = BucketHistogram<kTickBuckets>;

struct WorkerStatus {
  std::uint16_t port = 0;
  std::size_t clients = 0;
  std::size_t rooms = 0;
  double secondsSinceTick = 0.0;  // since the worker last finished a round
  ServerStats stats;
  ServerTraffic traffic;
  RelayFaultStats faults;
  ConnectionGuardStats guard;
  TickHistogram ticks;
  RelayTiming relay;
};

// Everything an operator's view needs, safe to take from any thread.
struct ServiceSnapshot {
  WorkerStatus lobby;  // at most a quarter second old
  std::vector<WorkerStatus> workers;
  bool hasDirectory = false;
  std::uint64_t directoryErrors = 0;
  std::size_t otherServersRooms = 0;
};

class RoomService {
 public:
  static std::unique_ptr<RoomService> Start(const RoomServiceOptions& options, std::string* error = nullptr);
  ~RoomService();
  RoomService(const RoomService&) = delete;
  RoomService& operator=(const RoomService&) = delete;

  // The lobby's round, on the calling thread: what the workers reported, then the lobby's traffic.
  void Service(int timeoutMs);
  // Stops the workers (each says goodbye to its clients) and then the lobby.
  void Shutdown();

  std::uint16_t port() const;
  RoomServer& lobby();
  int workerCount() const;
  // A snapshot of each worker, at most a quarter second old.
  std::vector<WorkerStatus> workers() const;
  // Everything together: the lobby's figures and every worker's.
  ServerStats stats() const;
  ServerTraffic traffic() const;
  RelayFaultStats faultStats() const;
  // From any thread.
  ServiceSnapshot Snapshot() const;
  // Errors talking to the directory so far (0 without one).
  std::uint64_t directoryErrors() const;
  // Rooms of other servers this lobby lists now.
  std::size_t otherServersRooms() const;

 private:
  struct Impl;
  explicit RoomService(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp::net
