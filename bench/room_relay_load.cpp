// Load on the rooms service: one server process (forked, serving as rallypoint-server does)
// and many clients on 127.0.0.1 in rooms of two, each sending room messages at a steady rate
// to its partner. Prints the server's CPU use (share of one core), the relay delay from send
// to receive (median and 99th percentile), the messages lost, and the bytes per second one
// client sends and receives (message bytes and UDP payload bytes, from its own counters).
//   room_relay_load [--workers N] [--servers K] [clients] [messages per second] [payload bytes] [seconds]
//                   [reliable|unreliable] [client threads]
// Defaults: 1000 clients, 30 messages/s, 64 bytes, 10 s measured after 2 s of warm-up, unreliable,
// 4 client threads, no workers (the lobby keeps the rooms, one thread). With --workers the
// server is a lobby and N room workers, as rallypoint-server runs; clients come in batches
// small enough for the lobby's peer table and move to the workers as players do. With
// --servers K (2 or more) the bench starts a Redis on 127.0.0.1 and K servers sharing it as a
// region's directory; each room is made on one server and joined through the next, and after
// the measured window it reports how long the lists took to agree, how long a server killed
// with SIGKILL stayed listed elsewhere, and what the rooms of the others noticed while Redis
// was stopped and started again. The delay includes the time a client thread takes to come round to its
// client, so it is an upper bound on the server's share.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetClient.h"
#include "platform/net/RoomService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace rp::net;

constexpr std::uint8_t kProbe = 1;  // room message type of the load

std::int64_t NowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// CPU seconds (user + system) the process has used so far.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  unsigned long user = 0, system = 0;
  fields >> user >> system;
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// Serves on any free port of 127.0.0.1 and tells the parent which one through `portPipe`
// (0 when the server could not start).
[[noreturn]] void RunServer(int maxClients, int workers, int redisPort, int portPipe) {
  RoomServiceOptions service;
  service.workers = workers;
  service.anyWorkerPorts = true;
  if (redisPort > 0) {
    DirectoryOptions directory;
    directory.redis = {"127.0.0.1", std::uint16_t(redisPort)};
    service.directory = directory;
    service.publicHost = "127.0.0.1";
  }
  RoomServerOptions& options = service.lobby;
  options.bindAddress = "127.0.0.1";
  options.port = 0;
  options.config.limits.maxClients = maxClients;
  // Every client of the bench comes from one address.
  options.config.limits.clientsPerAddress = 1 << 30;
  options.config.limits.tableShareForNewAddresses = 0.0;
  static volatile sig_atomic_t stop = 0;
  signal(SIGTERM, [](int) { stop = 1; });
  std::string error;
  auto server = RoomService::Start(service, &error);
  const std::uint16_t port = server ? server->port() : 0;
  if (write(portPipe, &port, sizeof port) != sizeof port || !server) {
    std::fprintf(stderr, "server: %s\n", server ? "cannot report its port" : error.c_str());
    std::_Exit(1);
  }
  close(portPipe);
  while (!stop) server->Service(5);
  server->Shutdown();
  std::_Exit(0);
}

struct Probe : NetListener {
  NetClient client;
  int joined = 0;
  bool connected = false;
  bool failed = false;
  std::uint64_t sent = 0;       // during the measured window
  std::uint64_t received = 0;   // sent during the measured window and received
  std::vector<std::int64_t> delaysNs;
  std::int64_t windowStart = 0, windowEnd = 0;
  // The client's own traffic counters when the measured window opens and closes.
  TrafficCounters atStart, atEnd;
  bool startTaken = false, endTaken = false;
  Probe() { client.AddListener(this); }
  void OnConnectedToMaster() override { connected = true; }
  void OnConnectionFailed(const std::string&) override { failed = true; }
  void OnJoinedRoom() override { ++joined; }
  // Another server's room may not have reached this server's list yet: the bench asks again.
  void OnJoinRoomFailed(RoomFailure, const std::string&) override { ++joinFailures; }
  int joinFailures = 0;
  void OnRoomMessage(const RoomMessage& m) override {
    if (m.type != kProbe || m.payload.size() < 8) return;
    std::int64_t sentAt = 0;
    std::memcpy(&sentAt, m.payload.data(), 8);
    if (sentAt < windowStart || sentAt >= windowEnd) return;
    ++received;
    delaysNs.push_back(NowNs() - sentAt);
  }
};

template <class Done>
bool ServiceUntil(std::vector<std::unique_ptr<Probe>>& probes, Done done, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    for (auto& p : probes) p->client.Service();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// A TCP port nobody uses on 127.0.0.1 right now.
int FreeTcpPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

bool TcpOpen(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// redis-server on 127.0.0.1:port, nothing kept on disk; its pid once it accepts connections.
pid_t StartRedis(int port) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string p = std::to_string(port);
    freopen("/dev/null", "w", stdout);
    execl("/usr/bin/redis-server", "redis-server", "--port", p.c_str(), "--bind", "127.0.0.1", "--save", "",
          "--appendonly", "no", static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  for (int i = 0; i < 500 && !TcpOpen(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return TcpOpen(port) ? pid : -1;
}

// A lobby watcher's listing: room name -> players, as its updates left it.
struct Watcher : NetListener {
  NetClient client;
  bool connected = false;
  std::map<std::string, int> listed;
  Watcher() { client.AddListener(this); }
  void OnConnectedToMaster() override { connected = true; }
  void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override {
    for (const RoomInfo& r : rooms) {
      if (r.playerCount > 0 && r.open && r.visible) listed[r.name] = r.playerCount;
      else listed.erase(r.name);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  int workers = 0, serverCount = 1;
  for (int i = 1; i + 1 < argc;) {
    const std::string flag = argv[i];
    if (flag != "--workers" && flag != "--servers") {
      ++i;
      continue;
    }
    (flag == "--workers" ? workers : serverCount) =
        flag == "--workers" ? std::clamp(std::atoi(argv[i + 1]), 0, kMaxWorkers) : std::clamp(std::atoi(argv[i + 1]), 1, 16);
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
  }
  const int clients = argc > 1 ? std::max(2, std::atoi(argv[1]) / 2 * 2) : 1000;
  const double rate = argc > 2 ? std::atof(argv[2]) : 30.0;
  const std::size_t payloadBytes = argc > 3 ? std::size_t(std::clamp(std::atoi(argv[3]), 8, 1024)) : 64;
  const double measured = argc > 4 ? std::atof(argv[4]) : 10.0;
  const bool reliable = argc > 5 && std::string(argv[5]) == "reliable";
  const int threadCount = argc > 6 ? std::clamp(std::atoi(argv[6]), 1, 64) : 4;
  const double warmUp = 2.0;

  // One host holds at most 4,095 peers; so do the lobby and each worker.
  constexpr int kPeerTable = 4000;
  if (clients > kPeerTable * std::max(1, workers) * serverCount) {
    std::fprintf(stderr, "%d clients do not fit %d hosts of %d peers\n", clients, std::max(1, workers) * serverCount,
                 kPeerTable);
    return 1;
  }
  int redisPort = 0;
  pid_t redis = -1;
  if (serverCount > 1) {
    redisPort = FreeTcpPort();
    redis = StartRedis(redisPort);
    if (redis < 0) {
      std::fprintf(stderr, "redis-server did not start\n");
      return 1;
    }
  }
  std::vector<pid_t> serverPids;
  std::vector<std::uint16_t> ports;
  for (int k = 0; k < serverCount; ++k) {
    int portPipe[2];
    if (pipe(portPipe) != 0) {
      std::perror("pipe");
      return 1;
    }
    const pid_t pid = fork();
    if (pid == 0) RunServer(std::min(clients + 16, kPeerTable), workers, redisPort, portPipe[1]);
    close(portPipe[1]);
    std::uint16_t port = 0;
    if (read(portPipe[0], &port, sizeof port) != sizeof port || port == 0) {
      std::fprintf(stderr, "a server did not start\n");
      return 1;
    }
    close(portPipe[0]);
    serverPids.push_back(pid);
    ports.push_back(port);
  }
  const pid_t server = serverPids.front();
  const std::uint16_t port = ports.front();
  const auto stopAll = [&] {
    for (pid_t pid : serverPids)
      if (pid > 0) kill(pid, SIGTERM);
    for (pid_t pid : serverPids)
      if (pid > 0) waitpid(pid, nullptr, 0);
    if (redis > 0) {
      kill(redis, SIGTERM);
      waitpid(redis, nullptr, 0);
    }
  };
  // Room r is made on server r % K and joined through server (r + 1) % K.
  const auto makerServer = [&](std::size_t room) { return ports[room % ports.size()]; };
  const auto joinerServer = [&](std::size_t room) { return ports[(room + 1) % ports.size()]; };
  (void)port;

  std::vector<std::unique_ptr<Probe>> probes;
  for (int i = 0; i < clients; ++i) {
    probes.push_back(std::make_unique<Probe>());
    probes.back()->client.SetLocalName("P" + std::to_string(i));
    probes.back()->client.connectTimeoutMs = 20000;
  }
  const auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    stopAll();
    return 1;
  };
  // In batches: with workers, the players of a batch have left the lobby for their workers
  // before the next batch comes in.
  const int batch = workers > 0 || serverCount > 1 ? 1000 : clients;
  for (int from = 0; from < clients; from += batch) {
    const std::size_t a = std::size_t(from), b = std::size_t(std::min(clients, from + batch));
    for (std::size_t i = a; i < b; ++i)
      probes[i]->client.Connect("127.0.0.1", i % 2 == 0 ? makerServer(i / 2) : joinerServer(i / 2));
    const bool allConnected = ServiceUntil(probes, [&] {
      for (std::size_t i = a; i < b; ++i)
        if (!probes[i]->connected && !probes[i]->failed) return false;
      return true;
    }, 30.0);
    std::size_t failed = 0;
    for (std::size_t i = a; i < b; ++i) failed += probes[i]->connected ? 0 : 1;
    if (!allConnected || failed > 0)
      return fail("only " + std::to_string(b - a - failed) + " of " + std::to_string(b - a) + " clients connected");
    for (std::size_t i = a; i < b; i += 2) probes[i]->client.CreateRoom("Load " + std::to_string(i / 2), {true, true, 2});
    ServiceUntil(probes, [&] {
      for (std::size_t i = a; i < b; i += 2)
        if (probes[i]->joined != 1) return false;
      return true;
    }, 20.0);
    // A worker's room reaches the lobby's list within a round or two; another server's, with
    // the directory's next refresh.
    if (workers > 0 || serverCount > 1) ServiceUntil(probes, [] { return false; }, serverCount > 1 ? 2.5 : 0.2);
    for (std::size_t i = a + 1; i < b; i += 2) probes[i]->client.JoinRoom("Load " + std::to_string(i / 2));
    int retries = 0;
    const bool paired = ServiceUntil(probes, [&] {
      bool all = true;
      for (std::size_t i = a; i < b; ++i) {
        if (probes[i]->client.PlayerList().size() == 2) continue;
        all = false;
        if (probes[i]->joinFailures > 0 && retries < 20 * int(b - a)) {
          probes[i]->joinFailures = 0;
          ++retries;
          probes[i]->client.JoinRoom("Load " + std::to_string(i / 2));
        }
      }
      return all;
    }, 30.0);
    if (!paired) return fail("rooms did not fill");
  }

  // Traffic: each thread drives its share of the clients; a client sends whenever its next
  // send time has come, so the rate holds however long a pass takes.
  const std::int64_t start = NowNs();
  const std::int64_t windowStart = start + std::int64_t(warmUp * 1e9);
  const std::int64_t windowEnd = windowStart + std::int64_t(measured * 1e9);
  const std::int64_t drainEnd = windowEnd + std::int64_t(1e9);
  for (auto& p : probes) p->windowStart = windowStart, p->windowEnd = windowEnd;
  double cpuAtStart = 0.0, cpuAtEnd = 0.0;
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      const std::int64_t interval = std::int64_t(1e9 / rate);
      std::vector<std::int64_t> next;
      std::vector<Probe*> mine;
      for (std::size_t i = std::size_t(t); i < probes.size(); i += std::size_t(threadCount)) {
        mine.push_back(probes[i].get());
        next.push_back(start + std::int64_t(i) * interval / std::int64_t(probes.size()));  // spread the sends
      }
      std::vector<std::uint8_t> payload(payloadBytes, 0x5A);
      while (NowNs() < drainEnd) {
        for (std::size_t k = 0; k < mine.size(); ++k) {
          const std::int64_t now = NowNs();
          if (now >= windowStart && !mine[k]->startTaken) {
            mine[k]->atStart = mine[k]->client.traffic();
            mine[k]->startTaken = true;
          }
          if (now >= windowEnd && !mine[k]->endTaken) {
            mine[k]->atEnd = mine[k]->client.traffic();
            mine[k]->endTaken = true;
          }
          if (now >= next[k] && now < windowEnd) {
            std::memcpy(payload.data(), &now, 8);
            mine[k]->client.SendRoomMessage(kProbe, payload, reliable ? Delivery::Reliable : Delivery::Unreliable);
            if (now >= windowStart) ++mine[k]->sent;
            next[k] += interval;
          }
          mine[k]->client.Service();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(windowStart)));
  const auto serversCpu = [&] {
    double sum = 0.0;
    for (pid_t pid : serverPids) sum += pid > 0 ? CpuSeconds(pid) : 0.0;
    return sum;
  };
  cpuAtStart = serversCpu();
  std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(windowEnd)));
  cpuAtEnd = serversCpu();
  for (auto& th : threads) th.join();
  (void)server;

  // Across servers: lists, a killed server, Redis away and back.
  std::string directoryReport;
  if (serverCount > 1) {
    const std::size_t rooms = probes.size() / 2;
    std::vector<std::unique_ptr<Watcher>> watchers;
    for (std::uint16_t p : ports) {
      watchers.push_back(std::make_unique<Watcher>());
      watchers.back()->client.connectTimeoutMs = 20000;
      watchers.back()->client.Connect("127.0.0.1", p);
    }
    const auto pump = [&] {
      for (auto& p : probes) p->client.Service();
      for (auto& w : watchers) w->client.Service();
    };
    // Seconds until done() holds (pumping), or -1 after `limit` seconds.
    const auto timeUntil = [&](const std::function<bool()>& done, double limit) {
      const auto from = Clock::now();
      while (std::chrono::duration<double>(Clock::now() - from).count() < limit) {
        if (done()) return std::chrono::duration<double>(Clock::now() - from).count();
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done() ? limit : -1.0;
    };
    timeUntil([&] { return std::all_of(watchers.begin(), watchers.end(), [](auto& w) { return w->connected; }); }, 20);
    for (auto& w : watchers) w->client.JoinLobby();
    const std::uint16_t doomedPort = ports.front();
    const auto heldBy = [&](std::size_t room, std::uint16_t p) { return makerServer(room) == p; };
    const double agree = timeUntil([&] {
      for (auto& w : watchers) {
        if (w->listed.size() != rooms) return false;
        for (const auto& [name, players] : w->listed)
          if (players != 2) return false;
      }
      return true;
    }, 15);
    // SIGKILL the first server: its rooms must leave the others' lists by themselves.
    kill(serverPids.front(), SIGKILL);
    waitpid(serverPids.front(), nullptr, 0);
    serverPids.front() = -1;
    const double gone = timeUntil([&] {
      for (std::size_t k = 1; k < watchers.size(); ++k)
        for (std::size_t r = 0; r < rooms; ++r)
          if (heldBy(r, doomedPort) && watchers[k]->listed.count("Load " + std::to_string(r))) return false;
      return true;
    }, 20);
    // Redis stopped for two seconds and started again while the other rooms keep talking.
    // The measured window's figures stay as they are; this phase counts on its own.
    std::vector<std::uint64_t> savedSent, savedReceived;
    std::vector<std::size_t> savedDelays;
    for (auto& p : probes) {
      savedSent.push_back(p->sent);
      savedReceived.push_back(p->received);
      savedDelays.push_back(p->delaysNs.size());
    }
    std::vector<Probe*> survivors;
    for (std::size_t i = 0; i < probes.size(); ++i)
      if (!heldBy(i / 2, doomedPort)) survivors.push_back(probes[i].get());
    for (Probe* p : survivors) {
      p->sent = p->received = 0;
      p->windowStart = NowNs();
      p->windowEnd = std::numeric_limits<std::int64_t>::max();
      p->failed = false;
    }
    std::vector<std::uint8_t> payload(payloadBytes, 0x5A);
    const auto talk = [&](double seconds) {
      const auto from = Clock::now();
      auto nextSend = from;
      while (std::chrono::duration<double>(Clock::now() - from).count() < seconds) {
        if (Clock::now() >= nextSend) {
          nextSend += std::chrono::milliseconds(100);
          for (Probe* p : survivors) {
            const std::int64_t now = NowNs();
            std::memcpy(payload.data(), &now, 8);
            if (p->client.SendRoomMessage(kProbe, payload, Delivery::Reliable)) ++p->sent;
          }
        }
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    talk(1.0);
    kill(redis, SIGKILL);
    waitpid(redis, nullptr, 0);
    talk(2.0);
    redis = StartRedis(redisPort);
    const double back = timeUntil([&] {
      for (std::size_t k = 1; k < watchers.size(); ++k) {
        std::size_t listed = 0;
        for (std::size_t r = 0; r < rooms; ++r) listed += watchers[k]->listed.count("Load " + std::to_string(r));
        if (listed + (rooms + ports.size() - 1) / ports.size() < rooms) return false;
      }
      return true;
    }, 20);
    talk(1.0);
    const auto until = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < until) pump();
    std::uint64_t sentThen = 0, receivedThen = 0, failedThen = 0;
    for (Probe* p : survivors) {
      sentThen += p->sent;
      receivedThen += p->received;
      failedThen += p->failed ? 1 : 0;
    }
    char line[600];
    std::snprintf(line, sizeof line,
                  "directory: %d servers, lists agreed on every server %.2f s after the last room filled; "
                  "a server killed with SIGKILL was gone from every other list after %.2f s; Redis stopped for 2 s "
                  "and started again: the lists were whole again %.2f s after the start, and the %zu clients of "
                  "the other rooms sent %llu reliable messages, %llu arrived, %llu clients lost their connection\n",
                  serverCount, agree, gone, back, survivors.size(), (unsigned long long)sentThen,
                  (unsigned long long)receivedThen, (unsigned long long)failedThen);
    directoryReport = line;
    for (std::size_t i = 0; i < probes.size(); ++i) {
      probes[i]->sent = savedSent[i];
      probes[i]->received = savedReceived[i];
      probes[i]->delaysNs.resize(savedDelays[i]);
    }
  }
  stopAll();

  std::vector<std::int64_t> delays;
  std::uint64_t sent = 0, received = 0;
  TrafficCounters window;  // summed over clients, end minus start
  for (auto& p : probes) {
    window.bytesSent += p->atEnd.bytesSent - p->atStart.bytesSent;
    window.bytesReceived += p->atEnd.bytesReceived - p->atStart.bytesReceived;
    window.wireBytesSent += p->atEnd.wireBytesSent - p->atStart.wireBytesSent;
    window.wireBytesReceived += p->atEnd.wireBytesReceived - p->atStart.wireBytesReceived;
    sent += p->sent;
    received += p->received;
    delays.insert(delays.end(), p->delaysNs.begin(), p->delaysNs.end());
  }
  std::sort(delays.begin(), delays.end());
  const auto at = [&](double q) { return delays.empty() ? 0.0 : double(delays[std::size_t(q * double(delays.size() - 1))]) / 1e6; };
  std::printf("clients %d in %d rooms of two, %.0f %s messages/s each of %zu bytes, %.0f s measured, %d client threads, %s\n",
              clients, clients / 2, rate, reliable ? "reliable" : "unreliable", payloadBytes, measured, threadCount,
              workers > 0 ? ("lobby and " + std::to_string(workers) + " room workers").c_str() : "one thread (no workers)");
  std::printf("server CPU: %.1f%% of one core\n", 100.0 * (cpuAtEnd - cpuAtStart) / measured);
  std::printf("relay delay, send to receive: median %.3f ms, p99 %.3f ms, max %.3f ms (%zu messages)\n", at(0.5),
              at(0.99), at(1.0), delays.size());
  std::printf("messages sent %llu, received %llu, lost %llu (%.3f%%)\n", (unsigned long long)sent,
              (unsigned long long)received, (unsigned long long)(sent - std::min(sent, received)),
              sent ? 100.0 * double(sent - std::min(sent, received)) / double(sent) : 0.0);
  std::fputs(directoryReport.c_str(), stdout);
  const auto perClient = [&](std::uint64_t bytes) { return double(bytes) / measured / double(clients); };
  std::printf("bytes per second per client: message bytes %.0f sent, %.0f received; UDP payload %.0f sent, %.0f received\n",
              perClient(window.bytesSent), perClient(window.bytesReceived), perClient(window.wireBytesSent),
              perClient(window.wireBytesReceived));
  return 0;
}
