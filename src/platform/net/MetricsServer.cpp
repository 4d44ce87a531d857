/*
 * Answers HTTP requests on a background thread, filling each answer from callbacks given at start.
 * Handlers are registered and the address bound before the thread launches, so a failed bind is
 * reported to the caller directly. One object owns both server and thread, and destroying it ends
 * both.
 */
#include "platform/net/MetricsServer.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <charconv>
#include <thread>

namespace rp::net {

// The last colon splits host from port. "9100" keeps the default host, while ":9100" gives nothing
// because an empty host is not an IPv4 address.
std::optional<MetricsAddress> ParseMetricsAddress(std::string_view text) {
  MetricsAddress a;
  const std::size_t colon = text.rfind(':');
  std::string_view port = text;
  if (colon != std::string_view::npos) {
    a.host = std::string(text.substr(0, colon));
    port = text.substr(colon + 1);
    in_addr parsed{};
    if (inet_pton(AF_INET, a.host.c_str(), &parsed) != 1) return std::nullopt;
  }
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole text must be digits, so "80x" fails on the end check; 65536 parses but does not fit
  // the 16-bit port.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value > 65535) return std::nullopt;
  a.port = std::uint16_t(value);
  return a;
}

struct MetricsServer::Impl {
  httplib::Server http;
  std::thread thread;
  std::uint16_t port = 0;
};

MetricsServer::MetricsServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MetricsServer::~MetricsServer() {
  // Stopping makes listen_after_bind return; joining first would wait on a thread that is still
  // listening.
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::unique_ptr<MetricsServer> MetricsServer::Start(const MetricsAddress& address, std::function<std::string()> metrics,
                                                    std::function<bool()> healthy, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->http.Get("/metrics", [metrics](const httplib::Request&, httplib::Response& res) {
    res.set_content(metrics(), "text/plain; version=0.0.4; charset=utf-8");
  });
  impl->http.Get("/healthz", [healthy](const httplib::Request&, httplib::Response& res) {
    const bool ok = healthy();
    res.status = ok ? 200 : 503;
    res.set_content(ok ? "ok\n" : "a worker is stuck\n", "text/plain");
  });
  // Scrapes are small and few; a slow client cannot hold a thread for long.
  impl->http.set_read_timeout(2, 0);
  impl->http.set_write_timeout(2, 0);
  impl->http.set_keep_alive_max_count(4);
  int port = address.port;
  if (address.port == 0)
    port = impl->http.bind_to_any_port(address.host);
  else if (!impl->http.bind_to_port(address.host, address.port))
    port = -1;
  if (port <= 0) {
    if (error) *error = "cannot serve metrics on " + address.host + ":" + std::to_string(address.port) + " (is it in use?)";
    return nullptr;
  }
  impl->port = std::uint16_t(port);
  // Moving the unique_ptr leaves the Impl in place, so this pointer holds until the destructor has
  // joined the thread.
  Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->http.listen_after_bind(); });
  return std::unique_ptr<MetricsServer>(new MetricsServer(std::move(impl)));
}

std::uint16_t MetricsServer::port() const { return impl_->port; }

}  // namespace rp::net
