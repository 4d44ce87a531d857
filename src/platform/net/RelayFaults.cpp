/*
 * Holds relayed messages in a map sorted by due time. Push settles each message's fate at once,
 * drawing loss and jitter from one seeded stream, and TakeDue later empties the map from the
 * front. The draws depend on the order of pushes, so adding or moving one changes what a given
 * seed does.
 */
#include "platform/net/RelayFaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/net/NetLog.h"

namespace rp::net {

std::optional<std::string> CheckFaultSettings(const RelayFaultSettings& s) {
  // Written so that NaN fails every comparison and lands on the error.
  if (!(s.lossPercent >= 0.0 && s.lossPercent <= kMaxFaultLossPercent))
    return "--loss: a share of 0 to 100 percent";
  if (!(s.delayMs >= 0 && s.delayMs <= kMaxFaultDelayMs))
    return "--delay: 0 to " + std::to_string(kMaxFaultDelayMs) + " ms";
  if (!(s.jitterMs >= 0 && s.jitterMs <= s.delayMs))
    return "--jitter: 0 ms up to the delay (" + std::to_string(s.delayMs) + " ms)";
  return std::nullopt;
}

std::string DescribeFaults(const RelayFaultSettings& s) {
  char loss[32];
  std::snprintf(loss, sizeof loss, "%g", s.lossPercent);
  return std::string(loss) + "% of unreliable relayed messages lost, relayed messages delayed " +
         std::to_string(s.delayMs) + " ms +/- " + std::to_string(s.jitterMs) + " ms, seed " + std::to_string(s.seed);
}

namespace {

RelayFaultSettings Usable(const RelayFaultSettings& s) {
  if (auto why = CheckFaultSettings(s)) {
    NetLogError("relay faults off: " + *why);
    return {};
  }
  return s;
}

}  // namespace

// The seed is read from the checked settings_, not from the argument, so refused settings also
// fall back to the default seed. This needs settings_ declared before state_.
RelayFaults::RelayFaults(RelayFaultSettings settings) : settings_(Usable(settings)), state_(settings_.seed) {}

std::uint64_t RelayFaults::NextRandom() {
  // splitmix64: every seed, zero included, gives a full-period stream.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53, so the
// result never reaches 1.
double RelayFaults::Uniform() { return double(NextRandom() >> 11) * 0x1.0p-53; }

void RelayFaults::Push(ClientId from, ClientId to, Bytes bytes, Delivery delivery, double now) {
  const bool reliable = delivery == Delivery::Reliable;
  // Uniform stays below 1, so a loss of 100 percent drops every unreliable message.
  if (!reliable && settings_.lossPercent > 0.0 && Uniform() * 100.0 < settings_.lossPercent) {
    ++stats_.lost;
    return;
  }
  if (!reliable && queue_.size() >= kMaxPendingRelays) {
    ++stats_.overflow;
    return;
  }
  double wait = settings_.delayMs / 1000.0;
  // With a delay of 80 ms and a jitter of 20 ms, a draw of 0.75 adds half the jitter: 90 ms.
  if (settings_.jitterMs > 0) wait += (Uniform() * 2.0 - 1.0) * settings_.jitterMs / 1000.0;
  double due = now + std::max(0.0, wait);
  if (reliable) {
    double& last = lastReliableDue_[{from, to}];
    // If the last one is due at 10.09 s and jitter puts this one at 10.07 s, it moves to 10.09 s,
    // and its higher push number keeps it behind.
    due = std::max(due, last);
    last = due;
  }
  if (due > now) ++stats_.delayed;
  // The push number also keeps keys unique; without it, emplace would discard a second message due
  // at the same time.
  queue_.emplace(std::make_pair(due, order_++), DueRelay{from, to, std::move(bytes), delivery});
}

std::vector<DueRelay> RelayFaults::TakeDue(double now) {
  std::vector<DueRelay> due;
  auto it = queue_.begin();
  for (; it != queue_.end() && it->first.first <= now; ++it) due.push_back(std::move(it->second));
  queue_.erase(queue_.begin(), it);
  // A pair whose last reliable message has gone out orders nothing any more.
  std::erase_if(lastReliableDue_, [&](const auto& entry) { return entry.second <= now; });
  return due;
}

std::optional<double> RelayFaults::NextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

// Only the receiver is matched: what this client sent to others before leaving still goes out.
void RelayFaults::Forget(ClientId to) {
  std::erase_if(queue_, [&](const auto& entry) { return entry.second.to == to; });
  std::erase_if(lastReliableDue_, [&](const auto& entry) { return entry.first.second == to; });
}

}  // namespace rp::net
