#pragma once
// A histogram of durations in fixed buckets, as operators' dashboards read them: counts per
// bucket, how many in all and their sum. Bounds are seconds, rising.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace rp::net {

template <const auto& Bounds>
struct BucketHistogram {
  static constexpr const auto& bounds = Bounds;
  std::array<std::uint64_t, Bounds.size()> counts{};  // not cumulative; above the last: only in `count`
  std::uint64_t count = 0;
  double sum = 0.0;

  void Add(double seconds) {
    for (std::size_t i = 0; i < Bounds.size(); ++i)
      if (seconds <= Bounds[i]) {
        ++counts[i];
        break;
      }
    ++count;
    sum += seconds;
  }
  void Merge(const BucketHistogram& o) {
    for (std::size_t i = 0; i < Bounds.size(); ++i) counts[i] += o.counts[i];
    count += o.count;
    sum += o.sum;
  }
  // The upper bound of the bucket that holds the q-th quantile (0 < q <= 1): at least that
  // share of the samples took no longer. Infinity when it lies above the last bucket; 0 with
  // no samples.
  double QuantileBound(double q) const {
    if (count == 0) return 0.0;
    const double wanted = q * double(count);
    std::uint64_t below = 0;
    for (std::size_t i = 0; i < Bounds.size(); ++i) {
      below += counts[i];
      if (double(below) >= wanted) return Bounds[i];
    }
    return std::numeric_limits<double>::infinity();
  }
};

}  // namespace rp::net
