#pragma once
// A token bucket: `perSecond` tokens flow in, at most `burst` are kept, each message takes
// its cost. Times are seconds on any steady clock.
namespace rp::net {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

  // Takes `cost` tokens when there are enough; false (and nothing taken) otherwise.
  bool Take(double now, double cost = 1.0) {
    if (now > last_) {
      tokens_ += (now - last_) * perSecond_;
      if (tokens_ > burst_) tokens_ = burst_;
      last_ = now;
    }
    if (tokens_ < cost) return false;
    tokens_ -= cost;
    return true;
  }

 private:
  double perSecond_;
  double burst_;
  double tokens_;
  double last_ = 0.0;
};

}  // namespace rp::net
