/*
 * Runs a lobby server on the caller's thread and a set of room servers, each on its own port and
 * thread, as one service. When the lobby needs a room placed, it picks a worker, puts a ticket in
 * that worker's inbox and gives the client the matching port and ticket. Workers answer with
 * reports of changed rooms and client counts, which the lobby takes in at the start of its next
 * round. An optional directory exchange adds the rooms of other servers. Figures for monitoring
 * travel separately, as copies under their own locks. With no workers the lobby runs standalone
 * and makes its rooms itself.
 */
#include "platform/net/RoomService.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace rp::net {
namespace {

using Clock = std::chrono::steady_clock;

// A room's name held for its maker while the client moves to the worker (seconds).
constexpr double kReservationSeconds = 10.0;
// How often a worker copies its figures out for the lobby's thread (seconds).
constexpr double kStatusSeconds = 0.25;

// Workers count from 0 here but from 1 in log tags and error texts, so the rooms of "worker 0"
// belong to the one logged as "worker 1". SeatInRoom compares against this exact text, so reports
// and lookups must both build it here.
std::string HolderName(std::size_t worker) { return "worker " + std::to_string(worker); }

// Joins two 32-bit draws into one 64-bit number and draws again on 0, because a seat with ticket 0
// tells the client that no seat was kept.
std::uint64_t FreshTicket() {
  static thread_local std::random_device device;
  std::uint64_t t = 0;
  while (t == 0) t = (std::uint64_t(device()) << 32) | device();
  return t;
}

// What one worker tells the lobby after a round in which something changed.
struct WorkerReport {
  std::size_t worker = 0;
  std::vector<RoomInfo> rooms;
  std::size_t clients = 0;
};

// One room server with what the two threads share about it. The inbox and the status are each
// guarded by the lock above them, and stop and lastRoundNs are atomic. The lobby's client count
// has no lock, so the worker thread must not touch it. Once the thread runs, the server itself is
// the worker's: others read the copied status instead.
struct Worker {
  std::unique_ptr<RoomServer> server;
  std::uint16_t port = 0;
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> lastRoundNs{0};  // Clock time of the last finished round

  std::mutex inboxLock;
  std::vector<SeatTicket> inbox;  // from the lobby

  mutable std::mutex statusLock;
  WorkerStatus status;

  // Lobby's side: clients as last reported plus seats handed out since.
  std::size_t clients = 0;
  TickHistogram ticks;  // the worker thread's own, copied out with the status
};

std::int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

}  // namespace

// Reservations, the directory's rooms and servers, and the workers' client estimates are used on
// the lobby's thread without a lock. Other threads reach the lobby through reports and the status
// copies. No function here holds two of the locks at once, which rules out a deadlock between
// them; new code should keep it so.
struct RoomService::Impl : RoomPlacement {
  // Memory a burst of clients or lobby traffic used goes back to the system once freed,
  // rather than staying with the allocator for good: a server that had a flood should not
  // look as big as it was at the flood's height. Every few seconds, from the lobby's thread
  // (it covers the workers' memory too).
  Clock::time_point lastGiveBack = Clock::now();
  void GiveBackFreeMemory() {
#if defined(__GLIBC__)
    if (Clock::now() - lastGiveBack < std::chrono::seconds(kGiveBackSeconds)) return;
    lastGiveBack = Clock::now();
    malloc_trim(0);
#endif
  }
  static constexpr int kGiveBackSeconds = 2;

  RoomServiceOptions options;
  std::unique_ptr<RoomServer> lobby;
  std::vector<std::unique_ptr<Worker>> workers;
  std::mutex reportLock;
  std::vector<WorkerReport> reports;  // from every worker, in arrival order
  struct Reservation {
    std::size_t worker = 0;
    Clock::time_point until;
  };
  std::map<std::string, Reservation, std::less<>> reserved;
  bool shutDown = false;
  std::unique_ptr<RedisDirectory> directory;
  std::map<std::string, std::string, std::less<>> directoryRooms;  // name -> holder
  std::map<std::string, ServerRecord, std::less<>> servers;        // other live servers, by id
  // Set ten seconds back so that the first exchange publishes at once, for refresh intervals up to
  // that length.
  Clock::time_point lastPublish = Clock::now() - std::chrono::seconds(10);

  static std::string ServerHolder(const std::string& id) { return "server " + id; }

  // Does two independent things: publishes this server when the refresh interval has passed, and
  // applies a view of the others if a new one is ready. Without a new view, the rooms and servers
  // already known stay as they are.
  void ExchangeWithDirectory() {
    if (!directory) return;
    const auto now = Clock::now();
    if (now - lastPublish >= std::chrono::milliseconds(int(options.directory->refreshSeconds * 1000.0))) {
      lastPublish = now;
      ServerRecord self;
      self.host = options.publicHost;
      self.port = lobby->port();
      self.workers = std::uint16_t(workers.size());
      std::size_t clients = lobby->clientCount();
      for (const auto& w : workers) clients += w->clients;
      self.clients = std::uint32_t(clients);
      std::vector<RoomInfo> rooms = lobby->core().ListedRoomsHeldHere();
      // Counted before the list is moved away in the call below.
      self.rooms = std::uint32_t(rooms.size());
      directory->Publish(std::move(self), std::move(rooms));
    }
    std::optional<DirectoryView> view = directory->TakeView();
    if (!view) return;
    ServerCore& core = lobby->core();
    std::map<std::string, std::string, std::less<>> fresh;
    // Rebuilt from nothing, so a server missing from the new view can no longer be offered as a
    // seat, even if a client still asks for one of its rooms.
    servers.clear();
    for (const ServerRecord& s : view->servers) servers[s.id] = s;
    for (const DirectoryRoom& d : view->rooms) {
      RoomInfo room = d.room;
      room.open = room.visible = true;
      const std::string holder = ServerHolder(d.serverId);
      core.UpdateRemoteRoom(room, holder);
      fresh[room.name] = holder;
    }
    // Compares the previous view with the new one. A room that vanished, or whose name is now held
    // by another server, gets a closing update under its old holder. If "arena" moves from server
    // a to server b, the loop above has already announced it for b, and this one then updates it
    // for a.
    for (const auto& [name, holder] : directoryRooms) {
      auto it = fresh.find(name);
      if (it == fresh.end() || it->second != holder) core.UpdateRemoteRoom({name, 0, 2, true, true}, holder);
    }
    directoryRooms = std::move(fresh);
  }

  // Picks the worker with the lowest estimate, the first one on a tie. With counts 3, 1, 1 the
  // room goes to index 1; Hand raises that to 2, so the next room goes to index 2. The ticket is
  // in the inbox before the seat is returned, so the client cannot learn of it first.
  std::optional<Seat> PlaceNewRoom(const std::string& name, const RoomOptions& roomOptions) override {
    if (workers.empty()) return std::nullopt;  // a standalone lobby makes its rooms itself
    std::size_t best = 0;
    for (std::size_t i = 1; i < workers.size(); ++i)
      if (workers[i]->clients < workers[best]->clients) best = i;
    const std::uint64_t ticket = FreshTicket();
    Hand(best, {ticket, true, name, roomOptions});
    reserved[name] = {best, Clock::now() + std::chrono::milliseconds(int(kReservationSeconds * 1000))};
    return Seat{"", workers[best]->port, ticket};
  }

  std::optional<Seat> SeatInRoom(const std::string& name, const std::string& holder) override {
    // A room of another server: that server's lobby seats the client, asked by name.
    if (holder.rfind("server ", 0) == 0) {
      // Skips the seven characters of "server ", leaving the id that the servers map is keyed by.
      // The prefix must match what ServerHolder writes.
      auto it = servers.find(std::string_view(holder).substr(7));
      if (it == servers.end()) return std::nullopt;
      // Ticket 0, since this process cannot put a ticket into another server's inbox.
      return Seat{it->second.host, it->second.port, 0};
    }
    for (std::size_t i = 0; i < workers.size(); ++i) {
      if (HolderName(i) != holder) continue;
      const std::uint64_t ticket = FreshTicket();
      Hand(i, {ticket, false, name, {}});
      return Seat{"", workers[i]->port, ticket};
    }
    return std::nullopt;
  }

  // Checks the time as well as the entry, because an expired reservation stays in the map until
  // the next TakeReports.
  bool IsReserved(const std::string& name) const override {
    auto it = reserved.find(name);
    return it != reserved.end() && it->second.until > Clock::now();
  }

  void Hand(std::size_t worker, SeatTicket ticket) {
    Worker& w = *workers[worker];
    ++w.clients;  // counted now so a burst of new rooms spreads before the next report
    std::lock_guard lock(w.inboxLock);
    w.inbox.push_back(std::move(ticket));
  }

  // Swaps the list out under the lock and works on it afterwards, so workers are not held up while
  // the lobby's rules run.
  void TakeReports() {
    std::vector<WorkerReport> taken;
    {
      std::lock_guard lock(reportLock);
      taken.swap(reports);
    }
    ServerCore& core = lobby->core();
    for (WorkerReport& r : taken) {
      // The reported count replaces the estimate, including seats handed out whose clients have
      // not arrived yet. With 4 reported and 2 seats given the estimate is 6; a report of 5 sets
      // it to 5.
      workers[r.worker]->clients = r.clients;
      for (const RoomInfo& room : r.rooms) {
        core.UpdateRemoteRoom(room, HolderName(r.worker));
        // The reported room now keeps its own name taken, so the reservation can go. A report from
        // a different worker leaves it alone, as that is not the room the name was held for.
        auto it = reserved.find(room.name);
        if (it != reserved.end() && it->second.worker == r.worker) reserved.erase(it);
      }
    }
    const auto now = Clock::now();
    for (auto it = reserved.begin(); it != reserved.end();) it = it->second.until <= now ? reserved.erase(it) : std::next(it);
  }

  // The body of a worker's thread: take tickets, serve one round, report changes, note the time,
  // and now and then copy the figures out. The server is serviced and shut down on this thread
  // because its rules may be used only by the thread that services it.
  void RunWorker(std::size_t index) {
    Worker& w = *workers[index];
    RoomServer& server = *w.server;
    std::size_t reportedClients = 0;
    auto lastStatus = Clock::now() - std::chrono::seconds(1);
    // Tickets the lobby has handed over, taken before every read of the socket: a player's
    // claim never arrives ahead of its ticket.
    const auto takeTickets = [&] {
      std::vector<SeatTicket> tickets;
      {
        std::lock_guard lock(w.inboxLock);
        tickets.swap(w.inbox);
      }
      for (const SeatTicket& t : tickets) server.core().ExpectSeat(t, server.Now());
    };
    server.SetBeforeEachRead(takeTickets);
    // Relaxed order is enough, as the flag carries no other data. A round waits at most 5 ms for
    // traffic, so a stop is noticed soon even on an idle worker.
    while (!w.stop.load(std::memory_order_relaxed)) {
      takeTickets();
      server.Service(5);
      w.ticks.Add(server.lastRoundBusySeconds());
      std::vector<RoomInfo> changes = server.core().TakeRoomChanges();
      const std::size_t clients = server.clientCount();
      // Quiet rounds send nothing. A changed client count is reported even without room changes,
      // since PlaceNewRoom chooses by it.
      if (!changes.empty() || clients != reportedClients) {
        reportedClients = clients;
        std::lock_guard lock(reportLock);
        reports.push_back({index, std::move(changes), clients});
      }
      w.lastRoundNs.store(NowNs(), std::memory_order_relaxed);
      if (Clock::now() - lastStatus > std::chrono::milliseconds(int(kStatusSeconds * 1000))) {
        lastStatus = Clock::now();
        Publish(w);
      }
    }
    server.Shutdown();
    // Published once more after the shutdown, so the final figures include the counting that
    // Shutdown closed.
    Publish(w);
  }

  // Gathers the figures without the lock, which is possible because it runs on the worker's own
  // thread, and holds the lock just for the final copy.
  static void Publish(Worker& w) {
    WorkerStatus s;
    s.port = w.port;
    s.clients = w.server->clientCount();
    s.rooms = w.server->roomCount();
    s.stats = w.server->stats();
    s.traffic = w.server->traffic();
    s.faults = w.server->faultStats();
    s.guard = w.server->guardStats();
    s.ticks = w.ticks;
    s.relay = w.server->relayTiming();
    std::lock_guard lock(w.statusLock);
    w.status = s;
  }

  mutable std::mutex lobbyStatusLock;
  WorkerStatus lobbyStatus;
  Clock::time_point lastLobbyStatus = Clock::now() - std::chrono::seconds(1);
  TickHistogram lobbyTicks;
  std::atomic<std::size_t> otherRooms{0};

  // The lobby's counterpart of Publish, with the interval check built in. Snapshot reads this
  // copy, so its lobby figures can lag by about a quarter of a second or one round.
  void PublishLobby() {
    if (Clock::now() - lastLobbyStatus < std::chrono::milliseconds(int(kStatusSeconds * 1000))) return;
    lastLobbyStatus = Clock::now();
    WorkerStatus s;
    s.port = lobby->port();
    s.clients = lobby->clientCount();
    s.rooms = lobby->roomCount();
    s.stats = lobby->stats();
    s.traffic = lobby->traffic();
    s.faults = lobby->faultStats();
    s.guard = lobby->guardStats();
    s.ticks = lobbyTicks;
    s.relay = lobby->relayTiming();
    std::lock_guard lock(lobbyStatusLock);
    lobbyStatus = s;
  }

  // Flags all workers before joining the first, so their goodbyes run side by side instead of
  // adding up. Calling it again is harmless: a joined thread is no longer joinable.
  void StopWorkers() {
    for (auto& w : workers) w->stop.store(true);
    for (auto& w : workers)
      if (w->thread.joinable()) w->thread.join();
  }
};

RoomService::RoomService(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The threads hold a raw pointer to the Impl, so they must be joined before it is destroyed. After
// an earlier Shutdown both steps find nothing left to do.
RoomService::~RoomService() {
  impl_->StopWorkers();
  impl_->directory.reset();
}

// Binds all the servers first and starts the threads last. An early return therefore destroys an
// Impl with no thread running in it, and the list of workers no longer grows once threads index
// into it. On failure it returns null, with the reason in *error if given.
std::unique_ptr<RoomService> RoomService::Start(const RoomServiceOptions& options, std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  const int workerCount = std::clamp(options.workers, 0, kMaxWorkers);
  RoomServerOptions lobbyOptions = options.lobby;
  lobbyOptions.config.role = workerCount > 0 ? ServerRole::Lobby : ServerRole::Standalone;
  impl->lobby = RoomServer::Start(lobbyOptions, error);
  if (!impl->lobby) return nullptr;
  // The Impl stays at the same heap address when its unique_ptr is moved into the service, so this
  // pointer and the one the threads capture remain valid.
  impl->lobby->core().SetPlacement(impl.get());
  const std::uint16_t lobbyPort = impl->lobby->port();
  const bool anyPorts = options.anyWorkerPorts || (options.lobby.port == 0 && options.firstWorkerPort == 0);
  // Without a configured first port, workers follow the lobby: a lobby on 7000 with three workers
  // gives 7001, 7002 and 7003. Computed as int so that a port past 65535 is caught below instead
  // of wrapping around.
  const int first = options.firstWorkerPort != 0 ? options.firstWorkerPort : lobbyPort + 1;
  for (int i = 0; i < workerCount; ++i) {
    RoomServerOptions w = options.lobby;
    w.config.role = ServerRole::Worker;
    const int port = anyPorts ? 0 : first + i;
    if (port > 65535) {
      if (error) *error = "no port left for worker " + std::to_string(i + 1) + " (ports above 65535)";
      return nullptr;
    }
    w.port = std::uint16_t(port);
    if (options.lobby.log) {
      const std::string tag = "worker " + std::to_string(i + 1) + ": ";
      w.log = [log = options.lobby.log, tag](const std::string& line) { log(tag + line); };
    }
    auto worker = std::make_unique<Worker>();
    std::string why;
    worker->server = RoomServer::Start(w, &why);
    if (!worker->server) {
      if (error) *error = "worker " + std::to_string(i + 1) + ": " + why;
      return nullptr;
    }
    worker->port = worker->server->port();
    // Filled in before the thread starts, so workers() shows the right port and a sensible age
    // before the first status is published.
    worker->status.port = worker->port;
    worker->lastRoundNs.store(NowNs());
    impl->workers.push_back(std::move(worker));
  }
  if (options.directory) {
    DirectoryOptions d = *options.directory;
    if (d.region.empty()) d.region = options.lobby.config.region;
    if (!d.log) d.log = options.lobby.log;
    impl->options.directory = d;
    impl->directory = RedisDirectory::Start(std::move(d));
  }
  Impl* raw = impl.get();
  for (std::size_t i = 0; i < raw->workers.size(); ++i) raw->workers[i]->thread = std::thread([raw, i] { raw->RunWorker(i); });
  return std::unique_ptr<RoomService>(new RoomService(std::move(impl)));
}

// Call repeatedly from one thread. Reports and directory news are applied before the lobby serves
// its clients, so requests in this round are answered with the latest known rooms.
void RoomService::Service(int timeoutMs) {
  impl_->TakeReports();
  impl_->ExchangeWithDirectory();
  // Short waits while there are workers, so their news reaches the lobby's clients soon.
  impl_->lobby->Service(impl_->workers.empty() ? timeoutMs : std::min(timeoutMs, 10));
  impl_->lobbyTicks.Add(impl_->lobby->lastRoundBusySeconds());
  impl_->otherRooms.store(impl_->directoryRooms.size());
  impl_->PublishLobby();
  impl_->GiveBackFreeMemory();
}

// Built from the locked copies and atomic counters rather than the live lobby, unlike stats() and
// traffic(), which belong on the thread that calls Service.
ServiceSnapshot RoomService::Snapshot() const {
  ServiceSnapshot s;
  {
    std::lock_guard lock(impl_->lobbyStatusLock);
    s.lobby = impl_->lobbyStatus;
  }
  s.workers = workers();
  s.hasDirectory = impl_->directory != nullptr;
  s.directoryErrors = directoryErrors();
  s.otherServersRooms = impl_->otherRooms.load();
  return s;
}

// Runs its steps once; later calls return at once. The workers have said their goodbyes and
// stopped before the lobby does.
void RoomService::Shutdown() {
  if (impl_->shutDown) return;
  impl_->shutDown = true;
  impl_->StopWorkers();
  impl_->lobby->Shutdown();
  impl_->directory.reset();  // takes this server out of the directory at once
}

std::uint64_t RoomService::directoryErrors() const { return impl_->directory ? impl_->directory->errors() : 0; }
std::size_t RoomService::otherServersRooms() const { return impl_->directoryRooms.size(); }

std::uint16_t RoomService::port() const { return impl_->lobby->port(); }
RoomServer& RoomService::lobby() { return *impl_->lobby; }
int RoomService::workerCount() const { return int(impl_->workers.size()); }

std::vector<WorkerStatus> RoomService::workers() const {
  std::vector<WorkerStatus> all;
  const std::int64_t now = NowNs();
  for (const auto& w : impl_->workers) {
    std::lock_guard lock(w->statusLock);
    all.push_back(w->status);
    // Taken from the live round time, not the copied status, so the age of a stuck worker keeps
    // growing: three seconds without a finished round reads as about 3.0.
    all.back().secondsSinceTick = double(now - w->lastRoundNs.load(std::memory_order_relaxed)) * 1e-9;
  }
  return all;
}

ServerStats RoomService::stats() const {
  // Clients served are the lobby's: a player who moves on to a worker is still one client.
  ServerStats all = impl_->lobby->stats();
  for (const WorkerStatus& w : workers()) {
    all.clientsDropped += w.stats.clientsDropped;
    for (std::size_t i = 0; i < kDisconnectReasons; ++i) all.droppedFor[i] += w.stats.droppedFor[i];
    all.roomsCreated += w.stats.roomsCreated;
    all.messagesRelayed += w.stats.messagesRelayed;
  }
  return all;
}

// Connection time is summed per connection: a player with 5 seconds in the lobby and 60 on a
// worker adds 65 client seconds.
ServerTraffic RoomService::traffic() const {
  ServerTraffic all = impl_->lobby->traffic();
  for (const WorkerStatus& w : workers()) {
    all.total += w.traffic.total;
    all.clientSeconds += w.traffic.clientSeconds;
  }
  return all;
}

// The lobby's figures are current, while the workers' come from their last published status.
RelayFaultStats RoomService::faultStats() const {
  RelayFaultStats all = impl_->lobby->faultStats();
  for (const WorkerStatus& w : workers()) {
    all.lost += w.faults.lost;
    all.overflow += w.faults.overflow;
    all.delayed += w.faults.delayed;
  }
  return all;
}

}  // namespace rp::net
