#pragma once
// Keeps a flood of log lines from filling the disk: at most `perSecond` lines a second on
// average (with a burst), and a count of what was left out once lines flow again.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/RateLimiter.h"

namespace rp::net {

class LogLimiter {
 public:
  LogLimiter(double perSecond, double burst) : bucket_(perSecond, burst) {}

  // Writes `line` at time `now` (seconds) unless it is left out; the first line after some
  // were left out is preceded by a note of how many.
  template <class Write>
  void Offer(const std::string& line, double now, Write write) {
    if (!bucket_.Take(now)) {
      ++skipped_;
      ++totalSkipped_;
      return;
    }
    if (skipped_ > 0) {
      write("(" + std::to_string(skipped_) + " log lines left out: too many at once)");
      skipped_ = 0;
    }
    write(line);
  }
  // Every line left out so far.
  std::uint64_t skipped() const { return totalSkipped_; }

 private:
  RateLimiter bucket_;
  std::uint64_t skipped_ = 0;
  std::uint64_t totalSkipped_ = 0;
};

}  // namespace rp::net
