/*
 * Push stores samples and keeps the smallest clock offset. At turns this device's time into the
 * sender's with that offset, then holds, blends or extrapolates. Both rely on send times in
 * samples_ rising strictly.
 */
#include "onlinematch/RemoteMotion.h"

#include <algorithm>

namespace rp::online {

bool RemoteMotion::Push(const MotionSample& sample, double arrivedAt) {
  if (!samples_.empty() && sample.sentAt <= samples_.back().sentAt) return false;
  const double offset = arrivedAt - sample.sentAt;
  offset_ = offset_ ? std::min(*offset_, offset) : offset;
  samples_.push_back(sample);
  while (samples_.size() > kKeptSamples) samples_.pop_front();
  return true;
}

std::optional<MotionSample> RemoteMotion::At(double now) const {
  if (samples_.empty() || !offset_) return std::nullopt;
  const double playAt = now - *offset_ - kPlaybackDelay;  // on the sender's clock
  if (playAt <= samples_.front().sentAt) return samples_.front();
  const MotionSample& newest = samples_.back();
  if (playAt >= newest.sentAt) {
    MotionSample ahead = newest;
    const double t = std::min(playAt - newest.sentAt, kMaxExtrapolation);
    ahead.position += newest.velocity * static_cast<float>(t);
    ahead.sentAt = playAt;
    return ahead;
  }
  // The two samples around playAt.
  const auto after = std::upper_bound(samples_.begin(), samples_.end(), playAt,
                                      [](double t, const MotionSample& s) { return t < s.sentAt; });
  // The early returns leave playAt strictly between the first and last send times, so a sample
  // exists on both sides.
  const MotionSample& b = *after;
  const MotionSample& a = *(after - 1);
  // Samples sent at 2.00 and 2.04 with playAt 2.01 give f = 0.25: a quarter of the way, still with
  // a's animation.
  const float f = static_cast<float>((playAt - a.sentAt) / (b.sentAt - a.sentAt));
  MotionSample between;
  between.sentAt = playAt;
  between.position = glm::mix(a.position, b.position, f);
  between.velocity = glm::mix(a.velocity, b.velocity, f);
  between.animation = f < 0.5f ? a.animation : b.animation;
  return between;
}

void RemoteMotion::Clear() {
  samples_.clear();
  offset_.reset();
}

}  // namespace rp::online
