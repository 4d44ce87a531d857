// Feeds arbitrary datagrams to the rooms protocol's decoders, to the server's rules as if
// three clients sent them, and to a lobby that sends rooms to workers and to a worker that
// seats clients by ticket. A decoded message must encode back to the same bytes, and no
// datagram may crash the server or make it send anything that does not fit one datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "platform/net/Messages.h"
#include "platform/net/ServerCore.h"

namespace {

struct CheckingOutput : rp::net::ServerOutput {
  void Send(rp::net::ClientId, const rp::net::Bytes& bytes, rp::net::Delivery) override {
    if (bytes.size() > rp::net::kMaxDatagramBytes || !rp::net::DecodeServerMessage(bytes)) std::abort();
  }
  void Drop(rp::net::ClientId, rp::net::DisconnectReason, const std::string&) override {}
  void LogLine(const std::string&) override {}
};

// A lobby's placement that seats everyone on one made-up worker.
struct OneWorker : rp::net::RoomPlacement {
  std::optional<rp::net::Seat> PlaceNewRoom(const std::string&, const rp::net::RoomOptions&) override {
    return rp::net::Seat{"", 7351, ++tickets};
  }
  std::optional<rp::net::Seat> SeatInRoom(const std::string&, const std::string&) override {
    return rp::net::Seat{"", 7351, ++tickets};
  }
  bool IsReserved(const std::string& name) const override { return name == "Kept"; }
  std::uint64_t tickets = 0;
};

// The same datagram to a lobby that keeps no rooms and to a worker that expects one seat.
void FeedLobbyAndWorker(std::span<const std::uint8_t> bytes) {
  using namespace rp::net;
  const Bytes hello = Encode(ClientMessage{msg::Hello{kProtocolMagic, kProtocolVersion, "P"}});
  CheckingOutput out;
  OneWorker placement;
  ServerConfig lobbyConfig;
  lobbyConfig.role = ServerRole::Lobby;
  ServerCore lobby(lobbyConfig, out);
  lobby.SetPlacement(&placement);
  lobby.UpdateRemoteRoom({"Far", 1, 2, true, true}, "worker 0");
  lobby.Connect(1, "fuzz:1", 0.0);
  lobby.Receive(1, hello, Delivery::Reliable, 0.0);
  lobby.Receive(1, bytes, Delivery::Reliable, 0.1);
  lobby.FlushAnnouncements(1.0);

  ServerConfig workerConfig;
  workerConfig.role = ServerRole::Worker;
  ServerCore worker(workerConfig, out);
  worker.ExpectSeat({42, true, "Near", {true, true, 2}}, 0.0);
  worker.Connect(1, "fuzz:1", 0.0);
  worker.Receive(1, hello, Delivery::Reliable, 0.0);
  worker.Receive(1, bytes, Delivery::Reliable, 0.1);
  worker.Receive(1, Encode(ClientMessage{msg::ClaimSeat{42}}), Delivery::Reliable, 0.2);
  worker.Receive(1, bytes, Delivery::Unreliable, 0.3);
  worker.Tick(20.0);
  worker.TakeRoomChanges();
}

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
  core.FlushAnnouncements(11.0);
  FeedLobbyAndWorker(bytes);
  return 0;
}
