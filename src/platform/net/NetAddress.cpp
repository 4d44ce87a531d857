/*
 * Splits typed text into a host and a port and refuses it when either is malformed. Only the form
 * is checked; no name is looked up.
 */
#include "platform/net/NetAddress.h"

#include <cctype>

namespace rp::net {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsHostText(std::string_view host) {
  // 253 characters is the longest a DNS name can be in text form.
  if (host.empty() || host.size() > 253) return false;
  for (char ch : host) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  }
  return host.front() != '-' && host.front() != '.';
}

}  // namespace

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
  text = Trim(text);
  ServerAddress address;
  // Text with several colons, such as ::1, fails later because the host part still holds one.
  const std::size_t colon = text.rfind(':');
  std::string_view host = text;
  if (colon != std::string_view::npos) {
    host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    // Five digits at most keep the value at or below 99999, so the sum below cannot overflow.
    if (port.empty() || port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + unsigned(c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    address.port = std::uint16_t(value);
  }
  if (!IsHostText(host)) return std::nullopt;
  address.host = std::string(host);
  return address;
}

}  // namespace rp::net
