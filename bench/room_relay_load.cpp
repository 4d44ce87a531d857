// Load on the rooms service: one server process (forked, serving as rallypoint-server does)
// and many clients on 127.0.0.1 in rooms of two, each sending room messages at a steady rate
// to its partner. Prints the server's CPU use (share of one core), the relay delay from send
// to receive (median and 99th percentile), the messages lost, and the bytes per second one
// client sends and receives (message bytes and UDP payload bytes, from its own counters).
//   room_relay_load [--workers N] [clients] [messages per second] [payload bytes] [seconds]
//                   [reliable|unreliable] [client threads]
// Defaults: 1000 clients, 30 messages/s, 64 bytes, 10 s measured after 2 s of warm-up, unreliable,
// 4 client threads, no workers (the lobby keeps the rooms, one thread). With --workers the
// server is a lobby and N room workers, as rallypoint-server runs; clients come in batches
// small enough for the lobby's peer table and move to the workers as players do. The delay includes the time a client thread takes to come round to its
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
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetClient.h"
#include "platform/net/RoomService.h"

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
[[noreturn]] void RunServer(int maxClients, int workers, int portPipe) {
  RoomServiceOptions service;
  service.workers = workers;
  service.anyWorkerPorts = true;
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

}  // namespace

int main(int argc, char** argv) {
  int workers = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "--workers") continue;
    workers = std::clamp(std::atoi(argv[i + 1]), 0, kMaxWorkers);
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
    break;
  }
  const int clients = argc > 1 ? std::max(2, std::atoi(argv[1]) / 2 * 2) : 1000;
  const double rate = argc > 2 ? std::atof(argv[2]) : 30.0;
  const std::size_t payloadBytes = argc > 3 ? std::size_t(std::clamp(std::atoi(argv[3]), 8, 1024)) : 64;
  const double measured = argc > 4 ? std::atof(argv[4]) : 10.0;
  const bool reliable = argc > 5 && std::string(argv[5]) == "reliable";
  const int threadCount = argc > 6 ? std::clamp(std::atoi(argv[6]), 1, 64) : 4;
  const double warmUp = 2.0;

  int portPipe[2];
  if (pipe(portPipe) != 0) {
    std::perror("pipe");
    return 1;
  }
  const pid_t server = fork();
  // One host holds at most 4,095 peers; so do the lobby and each worker.
  constexpr int kPeerTable = 4000;
  if (clients > kPeerTable * std::max(1, workers)) {
    std::fprintf(stderr, "%d clients do not fit %d hosts of %d peers\n", clients, std::max(1, workers), kPeerTable);
    return 1;
  }
  if (server == 0) RunServer(std::min(clients + 16, kPeerTable), workers, portPipe[1]);
  close(portPipe[1]);
  std::uint16_t port = 0;
  if (read(portPipe[0], &port, sizeof port) != sizeof port || port == 0) {
    std::fprintf(stderr, "the server did not start\n");
    waitpid(server, nullptr, 0);
    return 1;
  }
  close(portPipe[0]);

  std::vector<std::unique_ptr<Probe>> probes;
  for (int i = 0; i < clients; ++i) {
    probes.push_back(std::make_unique<Probe>());
    probes.back()->client.SetLocalName("P" + std::to_string(i));
    probes.back()->client.connectTimeoutMs = 20000;
  }
  const auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 1;
  };
  // In batches: with workers, the players of a batch have left the lobby for their workers
  // before the next batch comes in.
  const int batch = workers > 0 ? 1000 : clients;
  for (int from = 0; from < clients; from += batch) {
    const std::size_t a = std::size_t(from), b = std::size_t(std::min(clients, from + batch));
    for (std::size_t i = a; i < b; ++i) probes[i]->client.Connect("127.0.0.1", port);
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
    // A worker's room reaches the lobby's list within a round or two.
    if (workers > 0) ServiceUntil(probes, [] { return false; }, 0.2);
    for (std::size_t i = a + 1; i < b; i += 2) probes[i]->client.JoinRoom("Load " + std::to_string(i / 2));
    const bool paired = ServiceUntil(probes, [&] {
      for (std::size_t i = a; i < b; ++i)
        if (probes[i]->client.PlayerList().size() != 2) return false;
      return true;
    }, 20.0);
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
  cpuAtStart = CpuSeconds(server);
  std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(windowEnd)));
  cpuAtEnd = CpuSeconds(server);
  for (auto& th : threads) th.join();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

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
  const auto perClient = [&](std::uint64_t bytes) { return double(bytes) / measured / double(clients); };
  std::printf("bytes per second per client: message bytes %.0f sent, %.0f received; UDP payload %.0f sent, %.0f received\n",
              perClient(window.bytesSent), perClient(window.bytesReceived), perClient(window.wireBytesSent),
              perClient(window.wireBytesReceived));
  return 0;
}
