#pragma once
// Made-up network trouble on the rooms server's relay, for tests and soak runs only: a share of
// the unreliable room messages is lost, and every relayed room message and scene load is held
// back by a delay with jitter before it goes out (the server's own news is never held). Reliable messages are never lost (the client is promised they
// arrive once and in order) and stay in order per sender and receiver however the jitter falls;
// unreliable ones may overtake each other, as they can on a real network. The randomness comes
// from a seed, so a run with the same seed and the same traffic loses and delays the same
// messages. No transport and no clock of its own: the caller passes the time in seconds.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/NetTypes.h"
#include "platform/net/WireFormat.h"

namespace rp::net {

inline constexpr double kMaxFaultLossPercent = 100.0;
inline constexpr int kMaxFaultDelayMs = 5000;
// Pending messages beyond this are unreliable ones dropped at once (reliable ones still wait),
// so a flood under a long delay cannot take all the memory.
inline constexpr std::size_t kMaxPendingRelays = 100000;

struct RelayFaultSettings {
  double lossPercent = 0.0;  // of unreliable relayed messages, 0..100
  int delayMs = 0;           // added to every relayed message, 0..5000
  int jitterMs = 0;          // the delay varies by up to this either way, 0..delayMs
  std::uint64_t seed = 1;
  bool active() const { return lossPercent > 0.0 || delayMs > 0; }
};

// Nothing when the settings are usable; otherwise one line naming the bad value and its range.
std::optional<std::string> CheckFaultSettings(const RelayFaultSettings& settings);
// "2% of unreliable relayed messages lost, relayed messages delayed 80 ms +/- 20 ms, seed 7".
std::string DescribeFaults(const RelayFaultSettings& settings);

struct RelayFaultStats {
  std::uint64_t lost = 0;      // unreliable messages dropped by the loss share
  std::uint64_t overflow = 0;  // unreliable messages dropped because too many were waiting
  std::uint64_t delayed = 0;   // messages that waited in the queue
};

struct DueRelay {
  ClientId from = kNoClient;
  ClientId to = kNoClient;
  Bytes bytes;
  Delivery delivery = Delivery::Reliable;
};

class RelayFaults {
 public:
  // Settings that CheckFaultSettings refuses are replaced by no faults at all.
  explicit RelayFaults(RelayFaultSettings settings);

  const RelayFaultSettings& settings() const { return settings_; }
  const RelayFaultStats& stats() const { return stats_; }
  std::size_t pending() const { return queue_.size(); }

  // One relayed copy from `from` to `to`, handed over at `now`: lost, or queued until due.
  void Push(ClientId from, ClientId to, Bytes bytes, Delivery delivery, double now);
  // Every message due by `now`, soonest first (in push order when due at the same time).
  std::vector<DueRelay> TakeDue(double now);
  // When the next message falls due; nothing when none waits.
  std::optional<double> NextDue() const;
  // Drops what still waits for `to` (it left its room or the server).
  void Forget(ClientId to);

 private:
  std::uint64_t NextRandom();
  double Uniform();  // [0, 1)

  RelayFaultSettings settings_;
  RelayFaultStats stats_;
  std::uint64_t state_;
  std::uint64_t order_ = 0;
  // Keyed by (due time in seconds, push order).
  std::map<std::pair<double, std::uint64_t>, DueRelay> queue_;
  // The due time of the last reliable message per (sender, receiver): a later one never falls
  // due before it.
  std::map<std::pair<ClientId, ClientId>, double> lastReliableDue_;
};

}  // namespace rp::net
