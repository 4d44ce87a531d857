#pragma once
// Where the copy of a remote player stands now, from the owner's state messages. Messages
// come 30 times a second, late by the network's delay, some lost and some out of order; the
// copy shows the owner's path as it was kPlaybackDelay ago, interpolated between the two
// samples around that moment, so it moves smoothly instead of jumping at each message. When
// the newest sample is older than that moment (a gap in the messages) it carries on along
// the last velocity for at most kMaxExtrapolation, then stands still.
//
// The sender's clock and this device's clock differ by an unknown offset plus the delay; the
// offset is estimated as the smallest (arrival time - send time) seen, the arrival of the
// fastest message, which moves the playback no later than the network makes it.
#include <cstdint>
#include <deque>
#include <optional>

#include <glm/glm.hpp>

namespace rp::online {

struct MotionSample {
  double sentAt = 0.0;  // the sender's clock (s)
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  std::uint8_t animation = 0;
};

class RemoteMotion {
 public:
  static constexpr double kPlaybackDelay = 0.1;       // s behind the newest estimate of the owner
  static constexpr double kMaxExtrapolation = 0.25;   // s of carrying on past the newest sample
  static constexpr std::size_t kKeptSamples = 32;

  // A sample that arrived at `arrivedAt` (this device's clock). Samples at or before a kept
  // sample's send time are stale (reordered or repeated) and dropped: false.
  bool Push(const MotionSample& sample, double arrivedAt);
  // The smoothed state at `now` (this device's clock); nothing before the first sample.
  std::optional<MotionSample> At(double now) const;
  // Forgets every sample (the copy was teleported to its serve spot by the referee).
  void Clear();
  bool empty() const { return samples_.empty(); }

 private:
  std::deque<MotionSample> samples_;  // by send time, oldest first
  std::optional<double> offset_;      // smallest arrival - send seen
};

}  // namespace rp::online
