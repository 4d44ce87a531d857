#include "platform/net/RoomServer.h"

#include <enet/enet.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <cstddef>
#include <cstring>
#include <ctime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/net/EnetLibrary.h"
#include "platform/net/EnetTransport.h"
#include "platform/net/LogLimiter.h"
#include "platform/net/PeerTableReach.h"

namespace rp::net {
namespace {

// Seconds a connection may take to finish the transport's handshake. Spoofed connects never
// finish it, and until they are reset they hold a peer slot each.
constexpr double kHalfOpenSeconds = 2.0;
// Queued reliable commands beyond which a peer is sent no lobby news.
constexpr std::size_t kBackloggedCommands = 64;

std::int64_t ClockNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Events one Service handles at most, so a flood cannot keep one call going forever.
constexpr int kEventsPerRound = 4096;

std::size_t CountUpTo(ENetList* list, std::size_t limit) {
  std::size_t n = 0;
  for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list) && n <= limit; it = enet_list_next(it)) ++n;
  return n;
}

}  // namespace

struct RoomServer::Impl : ServerOutput {
  explicit Impl(const RoomServerOptions& o) : options(o), core(o.config, *this), logLimit(20.0, 100.0) {}
  ~Impl() override {
    if (!host) return;
    host->peerCount = peerSlots;  // the library resets and frees every slot it made
    enet_host_destroy(host);
  }

  void Send(ClientId to, const Bytes& bytes, Delivery delivery) override {
    auto it = peers.find(to);
    if (it == peers.end()) return;
    SendPacket(it->second, bytes, delivery);
    ++queuedSinceFlush;
    if (handlingReadNs != 0) awaitingKernel.push_back(handlingReadNs);
    if (auto t = traffic.find(to); t != traffic.end()) {
      ++t->second.counters.messagesSent;
      t->second.counters.bytesSent += bytes.size();
    }
  }
  void Drop(ClientId who, DisconnectReason reason, const std::string& why) override {
    auto it = peers.find(who);
    if (it == peers.end()) return;
    it->second->data = nullptr;
    enet_peer_disconnect_later(it->second, std::uint32_t(reason));
    ++queuedSinceFlush;
    peers.erase(it);
    Forget(who, "dropped: " + why);
  }
  void LogLine(const std::string& line) override {
    if (options.log) logLimit.Offer(line, Now(), options.log);
  }
  bool Backlogged(ClientId id) const override {
    auto it = peers.find(id);
    if (it == peers.end()) return false;
    ENetPeer* peer = it->second;
    return CountUpTo(&peer->outgoingCommands, kBackloggedCommands) +
               CountUpTo(&peer->sentReliableCommands, kBackloggedCommands) >
           kBackloggedCommands;
  }

  // Ends a client's counting: its figures join the totals, and its one log line is written.
  void Forget(ClientId id, const std::string& how) {
    auto it = traffic.find(id);
    if (it == traffic.end()) return;
    const TrafficCounters& t = it->second.counters;
    const double seconds = Now() - it->second.since;
    gone.total += t;
    gone.clientSeconds += seconds;
    char line[300];
    std::snprintf(line, sizeof line, "client %u from %s, %.1f s, %s; received %llu messages (%llu bytes), sent %llu (%llu bytes)",
                  unsigned(id), it->second.address.c_str(), seconds, how.c_str(),
                  static_cast<unsigned long long>(t.messagesReceived), static_cast<unsigned long long>(t.bytesReceived),
                  static_cast<unsigned long long>(t.messagesSent), static_cast<unsigned long long>(t.bytesSent));
    LogLine(line);
    traffic.erase(it);
  }

  // A new connection from this address may take a peer slot: a few per address, and the
  // last share of the table only for addresses that hold none.
  bool AdmitConnect(const ENetAddress& from) {
    std::size_t busy = 0, fromHere = 0;
    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {  // no slot in use lies beyond
      if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
      ++busy;
      if (peer->address.host == from.host) ++fromHere;
    }
    const std::size_t perAddress = std::size_t(std::max(1, options.config.limits.clientsPerAddress));
    const double share = std::clamp(options.config.limits.tableShareForNewAddresses, 0.0, 1.0);
    const std::size_t shared = peerSlots - std::size_t(double(peerSlots) * share);
    if (fromHere >= perAddress || (fromHere > 0 && busy >= shared)) {
      ++connectsRefused;
      LogLine("refused a connection from " + AddressText(from) + ": " + std::to_string(fromHere) +
              " from that address already");
      return false;
    }
    return true;
  }

  // Resets peers that started the handshake and never finished it.
  void ResetHalfOpen(double now) {
    if (halfOpenSince.size() != peerSlots) halfOpenSince.assign(peerSlots, -1.0);
    for (std::size_t i = 0; i < peerSlots; ++i) {  // every slot: one left out of reach may have been half open
      ENetPeer* peer = host->peers + i;
      const bool halfOpen = peer->state >= ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
                            peer->state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
      if (!halfOpen) {
        halfOpenSince[i] = -1.0;
      } else if (halfOpenSince[i] < 0.0) {
        halfOpenSince[i] = now;
      } else if (now - halfOpenSince[i] > kHalfOpenSeconds) {
        enet_peer_reset(peer);
        halfOpenSince[i] = -1.0;
        ++halfOpenReset;
      }
    }
  }

  // Looks at each datagram before the transport does: a connect beyond what AdmitConnect
  // allows is dropped before it takes a peer.
  static int Intercept(ENetHost* host, ENetEvent*) {
    Impl* s = servicing;
    if (!s || s->host != host) return 0;
    s->CountHandedOver();  // the library sent what was queued before it began to read
    const std::size_t length = host->receivedDataLength;
    const enet_uint8* data = host->receivedData;
    if (length < sizeof(enet_uint16)) return 0;
    enet_uint16 peerField = 0;
    std::memcpy(&peerField, data, sizeof peerField);
    peerField = ENET_NET_TO_HOST_16(peerField);
    const enet_uint16 flags = peerField & ENET_PROTOCOL_HEADER_FLAG_MASK;
    const enet_uint16 peerId = peerField & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) {  // traffic of a peer that has a slot
      s->NoteRead(peerId);
      return 0;
    }
    const std::size_t header =
        (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : offsetof(ENetProtocolHeader, sentTime);
    if (length <= header) return 0;
    if ((data[header] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return 0;
    if (!s->AdmitConnect(host->receivedAddress)) return 1;
    ReachFirstFreeSlot(host, s->peerSlots);
    return 0;
  }
  static thread_local Impl* servicing;

  // A datagram of the peer in this slot has just come off the socket. The slot keeps the time
  // of its latest read: a datagram that brings no message (an acknowledgement) must not leave
  // an old time for the next one, read after a wait. Of two datagrams of one client in one
  // read, the first counts from the second's read (a few microseconds later at most).
  void NoteRead(std::size_t slot) {
    if (slot >= peerSlots) return;
    if (readAtNs.size() != peerSlots) readAtNs.assign(peerSlots, 0);
    if (readAtNs[slot] == 0) readPeers.push_back(slot);
    readAtNs[slot] = ClockNs(CLOCK_MONOTONIC);
    if (++datagramsRead % kSocketWaitSampling == 0) SampleSocketWait();
  }
  // The kernel stamps each datagram as it arrives (real-time clock) and tells the stamp of the
  // last one read.
  void SampleSocketWait() {
    timespec stamp{};
    if (ioctl(host->socket, SIOCGSTAMPNS, &stamp) != 0) return;
    const std::int64_t waited = ClockNs(CLOCK_REALTIME) - (std::int64_t(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec);
    if (waited >= 0) timing.socketWait.Add(double(waited) * 1e-9);
  }
  // Everything the datagrams handled so far caused goes to the kernel now.
  void HandOver() {
    if (awaitingKernel.empty()) return;  // the round's end sends the rest
    Flush();
    CountHandedOver();
  }
  // The messages queued so far have reached the kernel: each counts the time since its
  // datagram was read.
  void CountHandedOver() {
    if (awaitingKernel.empty()) return;
    const std::int64_t now = ClockNs(CLOCK_MONOTONIC);
    for (std::int64_t readAt : awaitingKernel) timing.residence.Add(double(now - readAt) * 1e-9);
    awaitingKernel.clear();
  }
  // One call of the library: it sends everything queued first, then reads what waits (at most
  // 256 datagrams) and hands out the first event. What it sent is counted as handed over at
  // its first read (see Intercept), or once it returns when nothing came.
  int ServiceLibrary(ENetEvent* event) {
    const int result = enet_host_service(host, event, 0);
    queuedSinceFlush = 0;
    CountHandedOver();
    return result;
  }
  // Every flush walks the whole reach of the peer table: a round makes as few as it can.
  void Flush() {
    enet_host_flush(host);
    queuedSinceFlush = 0;
  }
  bool SocketHasMore() const {
    pollfd socket{host->socket, POLLIN, 0};
    return poll(&socket, 1, 0) > 0;
  }
  // Only once every datagram read so far has been handled (the library dispatches all it holds
  // before it reads again).
  void ForgetReads() {
    for (std::size_t slot : readPeers) readAtNs[slot] = 0;
    readPeers.clear();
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
        if (!core.Connect(id, AddressText(event.peer->address), Now())) {
          enet_peer_disconnect_later(event.peer, std::uint32_t(DisconnectReason::ServerFull));
          ++queuedSinceFlush;
          return;
        }
        KeepEveryPacket(event.peer);
        DropWhenSilent(event.peer);
        event.peer->data = reinterpret_cast<void*>(std::uintptr_t(id));
        peers[id] = event.peer;
        traffic[id] = {{}, Now(), AddressText(event.peer->address)};
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const ClientId id = IdOf(event.peer);
        const bool reliable = (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        if (auto t = traffic.find(id); t != traffic.end()) {
          ++t->second.counters.messagesReceived;
          t->second.counters.bytesReceived += event.packet->dataLength;
        }
        const std::size_t slot = std::size_t(event.peer - host->peers);
        handlingReadNs = slot < readAtNs.size() ? readAtNs[slot] : 0;
        if (id != kNoClient)
          core.Receive(id, {event.packet->data, event.packet->dataLength},
                       reliable ? Delivery::Reliable : Delivery::Unreliable, Now());
        handlingReadNs = 0;
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        const ClientId id = IdOf(event.peer);
        if (id != kNoClient) {
          core.Disconnect(id);
          peers.erase(id);
          Forget(id, "left");
        }
        event.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }

  RoomServerOptions options;
  EnetLibrary library;
  ServerCore core;
  LogLimiter logLimit;
  ENetHost* host = nullptr;
  std::size_t peerSlots = 0;  // the peer table's real size (host->peerCount is how far the library looks)
  std::unordered_map<ClientId, ENetPeer*> peers;
  std::vector<double> halfOpenSince;  // per peer slot; -1 when not half open
  std::uint64_t connectsRefused = 0;
  std::uint64_t halfOpenReset = 0;
  double busySeconds = 0.0;
  // The server's time per message (see RelayTiming).
  RelayTiming timing;
  std::vector<std::int64_t> readAtNs;  // per peer slot: its latest datagram's read; 0: none since all were handled
  std::vector<std::size_t> readPeers;  // slots with a time in readAtNs
  std::int64_t handlingReadNs = 0;     // read time of the datagram being handled; 0 outside one
  std::vector<std::int64_t> awaitingKernel;  // read times of the messages queued since the last hand-over
  unsigned datagramsRead = 0;
  std::size_t queuedSinceFlush = 0;  // sends and hang-ups the library holds for the next flush
  std::function<void()> beforeEachRead;  // see SetBeforeEachRead
  ClientId nextId = 1;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  double lastTick = 0.0;
  struct Counting {
    TrafficCounters counters;
    double since = 0.0;  // seconds on Now()'s clock
    std::string address;
  };
  std::unordered_map<ClientId, Counting> traffic;  // connected clients
  ServerTraffic gone;  // clients gone, and the host's wire bytes so far
};

thread_local RoomServer::Impl* RoomServer::Impl::servicing = nullptr;

RoomServer::RoomServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RoomServer::~RoomServer() = default;

std::unique_ptr<RoomServer> RoomServer::Start(const RoomServerOptions& options, std::string* error) {
  auto impl = std::make_unique<Impl>(options);
  const auto fail = [&](const std::string& why) -> std::unique_ptr<RoomServer> {
    if (error) *error = why;
    return nullptr;
  };
  if (!impl->library.ok()) return fail("the network library did not start");
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = options.port;
  if (!options.bindAddress.empty() && enet_address_set_host_ip(&address, options.bindAddress.c_str()) != 0)
    return fail("cannot bind to " + options.bindAddress + ": not an address of this computer");
  // A few spare peers so a full server can still say so before hanging up.
  const std::size_t peerCount =
      std::min<std::size_t>(std::size_t(std::max(1, options.config.limits.maxClients)) + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  impl->host = enet_host_create(&address, peerCount, kChannelCount, 0, 0);
  if (!impl->host)
    return fail("cannot listen on " + (options.bindAddress.empty() ? std::string("port") : options.bindAddress + " port") +
                " " + std::to_string(options.port) + " (is it in use?)");
  LimitHost(impl->host);
  DeepenServerSocket(impl->host);
  impl->host->intercept = &Impl::Intercept;
  impl->peerSlots = impl->host->peerCount;
  TrimPeerReach(impl->host);
  // The first ask turns the kernel's arrival stamps on for this socket (see SampleSocketWait).
  timespec stamp{};
  ioctl(impl->host->socket, SIOCGSTAMPNS, &stamp);
  return std::unique_ptr<RoomServer>(new RoomServer(std::move(impl)));
}

void RoomServer::Service(int timeoutMs) {
  Impl& s = *impl_;
  Impl::servicing = &s;
  ENetEvent event;
  int handled = 0;
  int waitMs = std::max(0, timeoutMs);
  if (const std::optional<double> due = s.core.NextDue())
    waitMs = std::clamp(int(std::ceil((*due - s.Now()) * 1000.0)), 0, waitMs);
  // The wait is on the socket itself: the library's own wait would walk the peer table before
  // and after it. Events the library still holds from a round cut short need no wait.
  if (waitMs > 0 && enet_list_empty(&s.host->dispatchQueue)) {
    pollfd socket{s.host->socket, POLLIN, 0};
    poll(&socket, 1, waitMs);
  }
  // The library's round (timeouts, resends, pings) runs here even when nothing came.
  int result = s.ServiceLibrary(&event);
  // The wait ends when the first datagram comes; the rest of the round is work.
  const auto busyFrom = std::chrono::steady_clock::now();
  // Once the events of one read are handled, what they caused goes out before the socket is
  // read again (a relay never waits behind more reading): by the library's next call when
  // more waits (it sends before it reads, and every flush walks the peer table), else by a
  // flush now. While more waits, the socket is read again rather than left to the next round.
  while (result > 0 && handled < kEventsPerRound) {
    s.Handle(event);
    ++handled;
    result = enet_host_check_events(s.host, &event);
    if (result == 0) {
      s.ForgetReads();
      if (handled < kEventsPerRound && s.SocketHasMore()) {
        if (s.beforeEachRead) s.beforeEachRead();
        result = s.ServiceLibrary(&event);
      } else {
        s.HandOver();
      }
    }
  }
  // Events left for the next round keep their read times.
  if (result <= 0) s.ForgetReads();
  s.HandOver();  // after a round cut short
  const double now = s.Now();
  s.core.ReleaseDue(now);
  if (now - s.lastTick > 0.25) {
    s.core.Tick(now);
    s.ResetHalfOpen(now);
    s.lastTick = now;
  }
  s.core.FlushAnnouncements(now);
  if (s.queuedSinceFlush > 0) s.Flush();
  TrimPeerReach(s.host);
  s.GatherWireBytes();
  s.busySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - busyFrom).count();
  Impl::servicing = nullptr;
}

const RelayTiming& RoomServer::relayTiming() const { return impl_->timing; }
double RoomServer::lastRoundBusySeconds() const { return impl_->busySeconds; }
void RoomServer::SetBeforeEachRead(std::function<void()> beforeEachRead) { impl_->beforeEachRead = std::move(beforeEachRead); }

void RoomServer::Shutdown() {
  Impl& s = *impl_;
  for (auto& [id, peer] : s.peers) {
    peer->data = nullptr;
    enet_peer_disconnect(peer, std::uint32_t(DisconnectReason::ShuttingDown));
  }
  s.peers.clear();
  // Every client's counting ends here, in id order so the log reads in connection order;
  // whatever the made-up delay still holds is lost with the server.
  std::vector<ClientId> counted;
  for (const auto& [id, t] : s.traffic) counted.push_back(id);
  std::sort(counted.begin(), counted.end());
  for (ClientId id : counted) s.Forget(id, "the server stopped");
  enet_host_flush(s.host);
  // Let the goodbyes be acknowledged; bounded at a quarter second.
  ENetEvent event;
  for (int i = 0; i < 25 && enet_host_service(s.host, &event, 10) >= 0; ++i)
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  s.GatherWireBytes();
}

std::uint16_t RoomServer::port() const { return impl_->host->address.port; }
ServerCore& RoomServer::core() { return impl_->core; }
double RoomServer::Now() const { return impl_->Now(); }
ConnectionGuardStats RoomServer::guardStats() const {
  return {impl_->connectsRefused, impl_->halfOpenReset, impl_->logLimit.skipped()};
}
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
