#pragma once
// A small HTTP server on a thread of its own for operators: /metrics (Prometheus text) and
// /healthz (200 while healthy, 503 otherwise). Anything else is 404.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rp::net {

struct MetricsAddress {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;
};
// "PORT", "ADDR:PORT" (IPv4 address); nothing when it is neither.
std::optional<MetricsAddress> ParseMetricsAddress(std::string_view text);

class MetricsServer {
 public:
  // Nothing (with the reason) when the address cannot be bound. Port 0: any free port.
  static std::unique_ptr<MetricsServer> Start(const MetricsAddress& address, std::function<std::string()> metrics,
                                              std::function<bool()> healthy, std::string* error = nullptr);
  ~MetricsServer();  // stops serving and joins the thread
  MetricsServer(const MetricsServer&) = delete;
  MetricsServer& operator=(const MetricsServer&) = delete;
  std::uint16_t port() const;

 private:
  struct Impl;
  explicit MetricsServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rp::net
