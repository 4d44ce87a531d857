/*
 * Runs the rooms server on an ENet host. Service turns network events into calls on the core, and
 * the core answers through Send and Drop, which find the ENet peer by client id. Each accepted
 * peer carries its id in its data pointer, and clearing that pointer cuts the peer off from the
 * core. Message counts are kept per client and join the running totals when the client goes.
 */
#include "platform/net/RoomServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/net/EnetLibrary.h"
#include "platform/net/EnetTransport.h"

namespace rp::net {

struct RoomServer::Impl : ServerOutput {
  // The core receives this object before peers and traffic are constructed, so its constructor
  // must not call Send or Drop.
  explicit Impl(const RoomServerOptions& o) : options(o), core(o.config, *this) {}
  ~Impl() override {
    // This body runs before the members are destroyed, so the host goes while the library member
    // still exists.
    if (host) enet_host_destroy(host);
  }

  void Send(ClientId to, const Bytes& bytes, Delivery delivery) override {
    auto it = peers.find(to);
    if (it == peers.end()) return;
    SendPacket(it->second, bytes, delivery);
    if (auto t = traffic.find(to); t != traffic.end()) {
      ++t->second.counters.messagesSent;
      t->second.counters.bytesSent += bytes.size();
    }
  }
  void Drop(ClientId who, DisconnectReason reason) override {
    auto it = peers.find(who);
    if (it == peers.end()) return;
    // With the id cleared, later events from this peer read as kNoClient, so they neither reach
    // the core nor end its counting twice.
    it->second->data = nullptr;
    // The "later" form lets packets already queued for the client go out before the hang-up.
    enet_peer_disconnect_later(it->second, std::uint32_t(reason));
    peers.erase(it);
    Forget(who);
  }
  void LogLine(const std::string& line) override {
    if (options.log) options.log(line);
  }

  // Ends a client's counting: its figures join the totals and go to the log.
  void Forget(ClientId id) {
    auto it = traffic.find(id);
    // An id already counted off is ignored, so its figures join the totals once.
    if (it == traffic.end()) return;
    const TrafficCounters& t = it->second.counters;
    const double seconds = Now() - it->second.since;
    // Client counters gather only message figures here; datagram bytes are known per host, not per
    // client, and come in through GatherWireBytes.
    gone.total += t;
    gone.clientSeconds += seconds;
    char line[200];
    std::snprintf(line, sizeof line, "traffic of client %u: received %llu messages (%llu bytes), sent %llu (%llu bytes) in %.1f s",
                  unsigned(id), static_cast<unsigned long long>(t.messagesReceived),
                  static_cast<unsigned long long>(t.bytesReceived), static_cast<unsigned long long>(t.messagesSent),
                  static_cast<unsigned long long>(t.bytesSent), seconds);
    LogLine(line);
    traffic.erase(it);
  }

  // The host's 32-bit datagram totals, moved into 64-bit ones before they can wrap.
  void GatherWireBytes() {
    gone.total.wireBytesSent += host->totalSentData;
    gone.total.wireBytesReceived += host->totalReceivedData;
    host->totalSentData = 0;
    host->totalReceivedData = 0;
  }

  double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); }

  // The pointer's value is the id itself and is never dereferenced. Null reads as 0, which is
  // kNoClient, as ids start at 1.
  static ClientId IdOf(const ENetPeer* peer) {
    return ClientId(reinterpret_cast<std::uintptr_t>(peer->data));
  }

  void Handle(const ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        const ClientId id = nextId++;
        // A refused peer gets no id, so whatever it still sends is freed unread. The peer is
        // entered in peers only after Connect returns, so a Send to this id from within Connect
        // finds nobody.
        if (!core.Connect(id, AddressText(event.peer->address), Now())) {
          enet_peer_disconnect_later(event.peer, std::uint32_t(DisconnectReason::ServerFull));
          return;
        }
        KeepEveryPacket(event.peer);
        event.peer->data = reinterpret_cast<void*>(std::uintptr_t(id));
        peers[id] = event.peer;
        traffic[id] = {{}, Now()};
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const ClientId id = IdOf(event.peer);
        const bool reliable = (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        // Counted before the core sees the message, because the core may drop the client while
        // handling it, which erases this entry.
        if (auto t = traffic.find(id); t != traffic.end()) {
          ++t->second.counters.messagesReceived;
          t->second.counters.bytesReceived += event.packet->dataLength;
        }
        if (id != kNoClient)
          core.Receive(id, {event.packet->data, event.packet->dataLength},
                       reliable ? Delivery::Reliable : Delivery::Unreliable, Now());
        // The packet owns the bytes handed to the core, so it can be freed only once Receive has
        // returned.
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const ClientId id = IdOf(event.peer);
        if (id != kNoClient) {
          core.Disconnect(id);
          peers.erase(id);
          Forget(id);
        }
        // ENet reuses peer slots. An id left behind would let a refused newcomer in the same slot
        // speak as the client that left.
        event.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }

  RoomServerOptions options;
  EnetLibrary library;
  ServerCore core;
  ENetHost* host = nullptr;
  std::unordered_map<ClientId, ENetPeer*> peers;
  ClientId nextId = 1;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  double lastTick = 0.0;
  struct Counting {
    TrafficCounters counters;
    double since = 0.0;  // seconds on Now()'s clock
  };
  std::unordered_map<ClientId, Counting> traffic;  // connected clients
  ServerTraffic gone;  // clients gone, and the host's wire bytes so far
};

RoomServer::RoomServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RoomServer::~RoomServer() = default;

std::unique_ptr<RoomServer> RoomServer::Start(const RoomServerOptions& options, std::string* error) {
  auto impl = std::make_unique<Impl>(options);
  // After a failure the unfinished Impl is freed on return; its destructor skips a host that was
  // never created.
  const auto fail = [&](const std::string& why) -> std::unique_ptr<RoomServer> {
    if (error) *error = why;
    return nullptr;
  };
  if (!impl->library.ok()) return fail("the network library did not start");
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = options.port;
  // An empty bind address keeps ENET_HOST_ANY, which listens on every interface.
  if (!options.bindAddress.empty() && enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0)
    return fail("cannot bind to " + options.bindAddress + ": not an address of this computer");
  // A few spare peers so a full server can still say so before hanging up.
  const std::size_t peerCount =
      std::min<std::size_t>(std::size_t(std::max(1, options.config.limits.maxClients)) + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  // A limit of 100 clients gives 116 peers, and a limit below 1 counts as 1. The two zeros leave
  // bandwidth unlimited in both directions.
  impl->host = enet_host_create(&address, peerCount, kChannelCount, 0, 0);
  if (!impl->host)
    return fail("cannot listen on " + (options.bindAddress.empty() ? std::string("port") : options.bindAddress + " port") +
                " " + std::to_string(options.port) + " (is it in use?)");
  LimitHost(impl->host);
  return std::unique_ptr<RoomServer>(new RoomServer(std::move(impl)));
}

void RoomServer::Service(int timeoutMs) {
  Impl& s = *impl_;
  ENetEvent event;
  // Bounded so a flood cannot keep one call going forever; the rest waits for the next.
  int handled = 0;
  int waitMs = std::max(0, timeoutMs);
  // Shortens the wait so a held message leaves on time: due in 12.3 ms under a timeout of 50 ms,
  // it waits 13 ms, and an overdue one does not wait. Rounding up avoids waking just before the
  // message is due.
  if (const std::optional<double> due = s.core.NextDue())
    waitMs = std::clamp(int(std::ceil((*due - s.Now()) * 1000.0)), 0, waitMs);
  // Only this call waits and reads the socket; enet_host_check_events merely hands out events
  // already gathered. An error gives a negative result and skips the loop.
  int result = enet_host_service(s.host, &event, enet_uint32(waitMs));
  while (result > 0 && handled < 4096) {
    s.Handle(event);
    ++handled;
    result = enet_host_check_events(s.host, &event);
  }
  const double now = s.Now();
  s.core.ReleaseDue(now);
  if (now - s.lastTick > 0.5) {
    s.core.Tick(now);
    s.lastTick = now;
  }
  // Flushing sends what the core queued during this call without waiting for the next one;
  // gathering afterwards includes those bytes in the totals.
  enet_host_flush(s.host);
  s.GatherWireBytes();
}

void RoomServer::Shutdown() {
  Impl& s = *impl_;
  for (auto& [id, peer] : s.peers) {
    peer->data = nullptr;
    // Unlike the call in Drop, this one discards packets still queued for the client, so the
    // goodbye does not wait behind them.
    enet_peer_disconnect(peer, std::uint32_t(DisconnectReason::ShuttingDown));
  }
  s.peers.clear();
  // Every client's counting ends here, in id order so the log reads in connection order;
  // whatever the made-up delay still holds is lost with the server.
  std::vector<ClientId> counted;
  // The ids are copied first because Forget erases from the map being walked here.
  for (const auto& [id, t] : s.traffic) counted.push_back(id);
  std::sort(counted.begin(), counted.end());
  for (ClientId id : counted) s.Forget(id);
  enet_host_flush(s.host);
  // Let the goodbyes be acknowledged; bounded at a quarter second.
  ENetEvent event;
  // Events skip Handle here, so the core hears nothing of these disconnects; received packets
  // still have to be freed.
  for (int i = 0; i < 25 && enet_host_service(s.host, &event, 10) >= 0; ++i)
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  s.GatherWireBytes();
}

std::uint16_t RoomServer::port() const { return impl_->host->address.port; }
std::size_t RoomServer::clientCount() const { return impl_->core.clientCount(); }
std::size_t RoomServer::roomCount() const { return impl_->core.roomCount(); }
const ServerStats& RoomServer::stats() const { return impl_->core.stats(); }
const RelayFaultStats& RoomServer::faultStats() const { return impl_->core.faultStats(); }

std::optional<TrafficCounters> RoomServer::clientTraffic(ClientId id) const {
  auto it = impl_->traffic.find(id);
  if (it == impl_->traffic.end()) return std::nullopt;
  return it->second.counters;
}

ServerTraffic RoomServer::traffic() const {
  // Works on a copy, so adding the connected clients leaves the stored totals alone. With 30 s
  // from clients gone and two connected for 10 s and 5 s, clientSeconds is 45. Wire bytes are as
  // of the last gathering.
  ServerTraffic all = impl_->gone;
  const double now = impl_->Now();
  for (const auto& [id, t] : impl_->traffic) {
    all.total += t.counters;
    all.clientSeconds += now - t.since;
  }
  return all;
}

}  // namespace rp::net
