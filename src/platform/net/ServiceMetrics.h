#pragma once
// The rooms service's figures in the Prometheus text format (version 0.0.4), and whether it
// is healthy: every worker has finished a round lately.
#include <string>

#include "platform/net/RoomService.h"

namespace rp::net {

// A worker that has not finished a round for this long is stuck (seconds).
inline constexpr double kStuckWorkerSeconds = 2.0;

std::string WriteMetrics(const ServiceSnapshot& snapshot);
bool IsHealthy(const ServiceSnapshot& snapshot);

}  // namespace rp::net
