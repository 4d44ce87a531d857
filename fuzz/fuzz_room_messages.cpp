// Feeds arbitrary datagrams to the rooms protocol's decoders, and to the server's rules as
// if three clients sent them. A decoded message must encode back to the same bytes, and no
// datagram may crash the server or make it send anything that does not fit one datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/Messages.h"
#include "platform/net/ServerCore.h"

namespace {

struct CheckingOutput : rp::net::ServerOutput {
  void Send(rp::net::ClientId, const rp::net::Bytes& bytes, rp::net::Delivery) override {
    if (bytes.size() > rp::net::kMaxDatagramBytes || !rp::net::DecodeServerMessage(bytes)) std::abort();
  }
  void Drop(rp::net::ClientId, rp::net::DisconnectReason) override {}
  void LogLine(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto m = rp::net::DecodeClientMessage(bytes)) {
    const rp::net::Bytes again = rp::net::Encode(*m);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }
  if (auto m = rp::net::DecodeServerMessage(bytes)) {
    const rp::net::Bytes again = rp::net::Encode(*m);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
  }

  // Three welcomed clients in one room, then the datagram split in three, one part each.
  CheckingOutput out;
  rp::net::ServerCore core({}, out);
  for (rp::net::ClientId id = 1; id <= 3; ++id) {
    core.Connect(id, "fuzz", 0.0);
    core.Receive(id, rp::net::Encode(rp::net::ClientMessage{rp::net::msg::Hello{rp::net::kProtocolMagic,
                                                                               rp::net::kProtocolVersion, "P"}}),
                 rp::net::Delivery::Reliable, 0.0);
    core.Receive(id, rp::net::Encode(rp::net::ClientMessage{rp::net::msg::JoinLobby{}}), rp::net::Delivery::Reliable, 0.0);
  }
  core.Receive(1, rp::net::Encode(rp::net::ClientMessage{rp::net::msg::CreateRoom{"R", {true, true, 3}}}),
               rp::net::Delivery::Reliable, 0.0);
  core.Receive(2, rp::net::Encode(rp::net::ClientMessage{rp::net::msg::JoinRoom{"R"}}), rp::net::Delivery::Reliable, 0.0);
  const std::size_t third = size / 3;
  for (rp::net::ClientId id = 1; id <= 3; ++id) {
    const std::size_t from = third * (id - 1), to = id == 3 ? size : third * id;
    core.Receive(id, bytes.subspan(from, to - from), rp::net::Delivery::Unreliable, 0.01 * id);
  }
  core.Receive(1, bytes, rp::net::Delivery::Reliable, 1.0);
  core.Tick(10.0);
  return 0;
}
