#pragma once
// The rooms directory a region's servers share in Redis. Each server writes its record and
// its open, visible rooms under keys that expire unless refreshed, so a server that dies drops
// out of every list by itself; each server reads the others'. Everything runs on a thread of
// its own and every Redis call is bounded in time: while Redis is away the server lists only
// its own rooms (the failure is logged once), and the full lists come back with Redis.
//
// Keys, for region R and server id S (values in the layout of DirectoryRecords.h):
//   rallypoint:R:servers    sorted set of server ids, scored by when they expire (ms since 1970)
//   rallypoint:R:server:S   the server's record, expiring after ttlSeconds
//   rallypoint:R:rooms:S    the server's open, visible rooms, expiring after ttlSeconds
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/DirectoryRecords.h"

namespace rp::net {

struct RedisAddress {
  std::string host;
  std::uint16_t port = 6379;
};
// "redis://HOST[:PORT]"; nothing when the text is not one.
std::optional<RedisAddress> ParseRedisUrl(std::string_view text);

struct DirectoryOptions {
  RedisAddress redis;
  std::string region;
  double refreshSeconds = 1.0;
  double ttlSeconds = 5.0;
  double callTimeoutSeconds = 0.5;  // each connect and each round of calls
  std::function<void(const std::string&)> log;
};

struct DirectoryRoom {
  RoomInfo room;
  std::string serverId;
};

struct DirectoryView {
  bool reachable = false;
  std::vector<ServerRecord> servers;  // the other live servers of the region
  std::vector<DirectoryRoom> rooms;   // their rooms
};

class RedisDirectory {
 public:
  // Starts the thread; a Redis that cannot be reached yet is no failure (it is retried).
  static std::unique_ptr<RedisDirectory> Start(DirectoryOptions options);
  ~RedisDirectory();  // stops the thread and takes this server's keys away when it can
  RedisDirectory(const RedisDirectory&) = delete;
  RedisDirectory& operator=(const RedisDirectory&) = delete;

  const std::string& serverId() const;
  // What this server has now; written at the next refresh.
  void Publish(ServerRecord self, std::vector<RoomInfo> rooms);
  // The newest view of the other servers, when one came since the last call.
  std::optional<DirectoryView> TakeView();
  std::uint64_t errors() const;

 private:
  struct Impl;
  explicit RedisDirectory(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp::net
