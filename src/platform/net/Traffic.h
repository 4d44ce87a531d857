#pragma once
// What went over one connection, counted two ways: our messages (their encoded bytes, as the
// rooms protocol sees them) and the transport's datagrams (UDP payload bytes, which add the
// transport's own headers, acknowledgements, resends and keep-alives; IP and UDP headers are
// not in either).
#include <cstdint>

namespace rp::net {

struct TrafficCounters {
  std::uint64_t messagesReceived = 0;
  std::uint64_t bytesReceived = 0;  // message bytes
  std::uint64_t messagesSent = 0;
  std::uint64_t bytesSent = 0;      // message bytes
  // Transport datagram bytes; only the whole host counts these (see above).
  std::uint64_t wireBytesReceived = 0;
  std::uint64_t wireBytesSent = 0;

  TrafficCounters& operator+=(const TrafficCounters& o) {
    messagesReceived += o.messagesReceived;
    bytesReceived += o.bytesReceived;
    messagesSent += o.messagesSent;
    bytesSent += o.bytesSent;
    wireBytesReceived += o.wireBytesReceived;
    wireBytesSent += o.wireBytesSent;
    return *this;
  }
};

// The server's traffic with every client it has served, and how long they were connected
// in all (seconds summed over clients), so bytes / clientSeconds is one client's average rate.
struct ServerTraffic {
  TrafficCounters total;
  double clientSeconds = 0.0;
};

}  // namespace rp::net
