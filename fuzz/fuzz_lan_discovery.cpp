// Feeds arbitrary datagrams to the LAN discovery decoders. Whatever decodes must encode back
// to the same bytes, and an answer's host name is always clean text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/LanDiscovery.h"
#include "platform/net/NameRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto request = rp::net::DecodeDiscoveryRequest(bytes)) {
    const rp::net::Bytes again = rp::net::EncodeDiscovery(*request);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  if (auto answer = rp::net::DecodeDiscoveryAnswer(bytes)) {
    if (!rp::net::IsCleanText(answer->hostName) || answer->port == 0) std::abort();
    const rp::net::Bytes again = rp::net::EncodeDiscovery(*answer);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  return 0;
}
