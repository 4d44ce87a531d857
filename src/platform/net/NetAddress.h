#pragma once
// A server address as a person types it: "host" or "host:port" (host a name or an IPv4
// address). Surrounding spaces are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/NetTypes.h"

namespace rp::net {

struct ServerAddress {
  std::string host;
  std::uint16_t port = kDefaultPort;
  std::string Text() const { return host + ":" + std::to_string(port); }
  bool operator==(const ServerAddress&) const = default;
};

// Nothing when the text is not an address: empty, a port that is not 1..65535, or a host
// with characters no host name or address has.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

}  // namespace rp::net
