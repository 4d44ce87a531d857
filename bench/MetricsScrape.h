#pragma once
// Reads a bench server's /metrics: one histogram family, per place (lobby, worker1, ...).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "support/LoopbackHttp.h"

namespace rp::bench {

// The body of GET /metrics on 127.0.0.1:port; empty when it failed.
inline std::string ScrapeMetrics(std::uint16_t port) {
  auto [status, body] = test::LoopbackHttpGet(port, "/metrics");
  return status != 0 ? std::move(body) : std::string();
}

// One family's histograms by place, in the server's own buckets (its bounds are this build's).
template <class Histogram>
std::map<std::string, Histogram> HistogramsOf(const std::string& metrics, const std::string& family) {
  std::map<std::string, Histogram> byPlace;
  std::map<std::string, std::uint64_t> cumulative;  // per place, the last bucket's count
  std::map<std::string, std::size_t> nextBucket;
  std::istringstream lines(metrics);
  const auto label = [](const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=\"");
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + name.size() + 2;
    return line.substr(from, line.find('"', from) - from);
  };
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.rfind(' ');
    if (line.rfind(family + "_", 0) != 0 || space == std::string::npos) continue;
    const double value = std::strtod(line.c_str() + space + 1, nullptr);
    const std::string place = label(line, "place");
    Histogram& h = byPlace[place];
    if (line.rfind(family + "_bucket{", 0) == 0) {
      if (label(line, "le") == "+Inf") continue;
      std::size_t& b = nextBucket[place];
      if (b >= h.counts.size()) continue;
      h.counts[b++] = std::uint64_t(value) - cumulative[place];
      cumulative[place] = std::uint64_t(value);
    } else if (line.rfind(family + "_sum{", 0) == 0) {
      h.sum = value;
    } else if (line.rfind(family + "_count{", 0) == 0) {
      h.count = std::uint64_t(value);
    }
  }
  return byPlace;
}

// What a histogram gained between two readings.
template <class Histogram>
Histogram Since(const Histogram& then, const Histogram& now) {
  Histogram d = now;
  for (std::size_t i = 0; i < d.counts.size(); ++i) d.counts[i] -= std::min(d.counts[i], then.counts[i]);
  d.count -= std::min(d.count, then.count);
  d.sum -= then.sum;
  return d;
}

}  // namespace rp::bench
