// Feeds arbitrary room messages of the online match (a type byte, then the payload) to its
// decoder. A message that decodes must encode back to the same payload: nothing is read
// loosely, and every accepted number passed the checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "onlinematch/OnlineMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> payload(data + 1, size - 1);
  std::string why;
  if (auto m = rp::online::DecodeMatchMessage(data[0], payload, &why)) {
    if (static_cast<std::uint8_t>(rp::online::TypeOf(*m)) != data[0]) std::abort();
    const rp::net::Bytes again = rp::online::EncodePayload(*m);
    if (!std::equal(again.begin(), again.end(), payload.begin(), payload.end())) std::abort();
  } else if (why.empty()) {
    std::abort();  // every refusal says why
  }
  return 0;
}
