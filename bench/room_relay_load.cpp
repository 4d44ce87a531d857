// Load on the rooms service: one server process (forked, serving as rallypoint-server does)
// and many clients on 127.0.0.1 in rooms of two, each sending room messages at a steady rate
// to its partner. Prints the server's CPU use (share of one core), the relay delay from send
// to receive (median and 99th percentile), the messages lost, and the bytes per second one
// client sends and receives (message bytes and UDP payload bytes, from its own counters).
//   room_relay_load [--workers N] [--servers K] [--client-processes P] [--server-cpus LIST]
//                   [--client-cpus LIST] [clients] [messages per second] [payload bytes] [seconds]
//                   [reliable|unreliable] [client threads]
// Defaults: 1000 clients, 30 messages/s, 64 bytes, 10 s measured after 2 s of warm-up, unreliable,
// 4 client threads, no workers (the lobby keeps the rooms, one thread). With --workers the
// server is a lobby and N room workers, as rallypoint-server runs; clients come in batches
// small enough for the lobby's peer table and move to the workers as players do. With
// --servers K (2 or more) the bench starts a Redis on 127.0.0.1 and K servers sharing it as a
// region's directory; each room is made on one server and joined through the next, and after
// the measured window it reports how long the lists took to agree, how long a server killed
// with SIGKILL stayed listed elsewhere, and what the rooms of the others noticed while Redis
// was stopped and started again. --client-processes P spreads the clients over P processes of
// [client threads] threads each; --server-cpus and --client-cpus ("0-3,8") keep the servers and
// the clients on CPUs of their own.
// The delay is the whole way, client to client. Beside it the bench prints the parts: the
// servers' own time per message and their sockets' wait (from each server's /metrics), and
// how late the clients' sends went out and how long a message lay at the receiving client's
// socket before it was handled.
#include <linux/sockios.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "CpuSet.h"
#include "MetricsScrape.h"
#include "platform/net/NetClient.h"
#include "platform/net/RoomService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace rp::net;

constexpr std::uint8_t kProbe = 1;  // room message type of the load

std::int64_t RealNs() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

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

// Datagrams the kernel dropped at each UDP socket a process holds because its receive queue
// was full (the drops column of /proc/net/udp, for the sockets among its files).
std::map<std::string, std::uint64_t> SocketDrops(pid_t pid) {
  std::set<std::string> inodes;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  if (DIR* dir = opendir(fds.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      char target[128];
      const ssize_t n = readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      const std::string link(target, std::size_t(n));
      if (link.rfind("socket:[", 0) == 0) inodes.insert(link.substr(8, link.size() - 9));
    }
    closedir(dir);
  }
  std::map<std::string, std::uint64_t> drops;  // socket inode -> datagrams dropped
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // headings
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::vector<std::string> f;
      for (std::string field; fields >> field;) f.push_back(field);
      if (f.size() >= 13 && inodes.count(f[9])) drops[f[9]] = std::strtoull(f[12].c_str(), nullptr, 10);
    }
  }
  return drops;
}

// Seconds a process's threads have run on a CPU and have waited, runnable, for one
// (/proc/PID/task/*/schedstat): a wait as long as the run says the machine, not the work,
// holds the process back.
struct Scheduling {
  double run = 0.0, wait = 0.0;
};
Scheduling SchedulingOf(pid_t pid) {
  Scheduling s;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      double run = 0.0, wait = 0.0;
      if (stat >> run >> wait) s.run += run / 1e9, s.wait += wait / 1e9;
    }
    closedir(dir);
  }
  return s;
}

struct Probe : NetListener {
  NetClient client;
  int joined = 0;
  bool connected = false;
  bool failed = false;
  std::uint64_t sent = 0;       // during the measured window
  std::uint64_t received = 0;   // sent during the measured window and received
  std::vector<std::int64_t> delaysNs;
  // From a message's arrival at this client's socket (the kernel's stamp) to its handling.
  std::vector<std::int64_t> receiveLateNs;
  std::int64_t windowStart = 0, windowEnd = 0;
  // The client's own traffic counters when the measured window opens and closes.
  TrafficCounters atStart, atEnd;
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

// The 1, 5 and 15 minute load averages.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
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

// Which server a room is made on and which one its second player joins it through.
struct Placement {
  std::vector<std::uint16_t> ports;
  std::uint16_t maker(std::size_t room) const { return ports[room % ports.size()]; }
  std::uint16_t joiner(std::size_t room) const { return ports[(room + 1) % ports.size()]; }
};

std::string RoomName(std::size_t room) { return "Load " + std::to_string(room); }

// Connects the clients, makes their rooms and fills them. probes[k] is the client with
// global index first + k; clients 2r and 2r + 1 share room r. In batches when the lobby
// hands rooms on (workers or other servers): the players of a batch have left the lobby
// before the next batch comes in, so the lobby's peer table never holds them all.
bool ConnectAndPair(std::vector<std::unique_ptr<Probe>>& probes, std::size_t first, const Placement& placement,
                    bool handsOn, bool acrossServers, std::string* why) {
  const std::size_t count = probes.size();
  const std::size_t batch = handsOn ? 1000 : count;
  for (std::size_t a = 0; a < count; a += batch) {
    const std::size_t b = std::min(count, a + batch);
    const auto room = [&](std::size_t k) { return (first + k) / 2; };
    for (std::size_t k = a; k < b; ++k)
      probes[k]->client.Connect("127.0.0.1", (first + k) % 2 == 0 ? placement.maker(room(k)) : placement.joiner(room(k)));
    const bool allConnected = ServiceUntil(probes, [&] {
      for (std::size_t k = a; k < b; ++k)
        if (!probes[k]->connected && !probes[k]->failed) return false;
      return true;
    }, 30.0);
    std::size_t failed = 0;
    for (std::size_t k = a; k < b; ++k) failed += probes[k]->connected ? 0 : 1;
    if (!allConnected || failed > 0) {
      *why = "only " + std::to_string(b - a - failed) + " of " + std::to_string(b - a) + " clients connected";
      return false;
    }
    for (std::size_t k = a; k < b; k += 2) probes[k]->client.CreateRoom(RoomName(room(k)), {true, true, 2});
    ServiceUntil(probes, [&] {
      for (std::size_t k = a; k < b; k += 2)
        if (probes[k]->joined != 1) return false;
      return true;
    }, 20.0);
    // A worker's room reaches the lobby's list within a round or two; another server's, with
    // the directory's next refresh.
    if (handsOn) ServiceUntil(probes, [] { return false; }, acrossServers ? 2.5 : 0.2);
    for (std::size_t k = a + 1; k < b; k += 2) probes[k]->client.JoinRoom(RoomName(room(k)));
    std::size_t retries = 0;
    const bool paired = ServiceUntil(probes, [&] {
      bool all = true;
      for (std::size_t k = a; k < b; ++k) {
        if (probes[k]->client.PlayerList().size() == 2) continue;
        all = false;
        if (probes[k]->joinFailures > 0 && retries < 20 * (b - a)) {
          probes[k]->joinFailures = 0;
          ++retries;
          probes[k]->client.JoinRoom(RoomName(room(k)));
        }
      }
      return all;
    }, 30.0);
    if (!paired) {
      *why = "rooms did not fill";
      return false;
    }
  }
  return true;
}

struct Window {
  std::int64_t start = 0;        // traffic begins
  std::int64_t measuredFrom = 0; // after the warm-up
  std::int64_t measuredTo = 0;
  std::int64_t drainTo = 0;      // late messages still counted until here
};

// Each thread drives its share of the clients and sleeps in one epoll wait on all their
// sockets until the next send falls due: a client is serviced when its socket has something
// or when it sends, so a thread's turn does not grow with the clients it holds (a pass over
// every client would put its own length into each delay). A client sends whenever its next
// send time has come, so the rate holds however late a turn is. Returns how late the sends
// went out after their time (whether the clients kept up).
struct Driving {
  std::int64_t worstLateNs = 0;
  std::uint64_t lateSends = 0;          // more than 5 ms after their time
  std::vector<std::int64_t> sendLateNs;  // every send of the measured window
  bool waitFailed = false;
};

// Services one client and, for the messages it handled, how long they lay at its socket.
void ServiceAndTime(Probe& p, int socket) {
  const std::uint64_t before = p.received;
  p.client.Service();
  if (p.received == before) return;
  timespec stamp{};
  if (ioctl(socket, SIOCGSTAMPNS, &stamp) != 0) return;
  // The stamp is the last datagram's: for earlier ones of the same turn this is a lower bound.
  const std::int64_t late = RealNs() - (std::int64_t(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec);
  for (std::uint64_t i = before; i < p.received; ++i) p.receiveLateNs.push_back(std::max<std::int64_t>(0, late));
}

Driving DriveTraffic(std::vector<std::unique_ptr<Probe>>& probes, const Window& w, double rate, std::size_t payloadBytes,
                     bool reliable, int threadCount) {
  for (auto& p : probes) p->windowStart = w.measuredFrom, p->windowEnd = w.measuredTo;
  std::mutex merge;
  Driving total;
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      const std::int64_t interval = std::int64_t(1e9 / rate);
      std::vector<std::int64_t> next;  // rising, and it stays so: every client adds the same interval
      std::vector<Probe*> mine;
      std::vector<int> sockets;
      const int poller = epoll_create1(EPOLL_CLOEXEC);
      Driving own;
      for (std::size_t i = std::size_t(t); i < probes.size(); i += std::size_t(threadCount)) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u32 = std::uint32_t(mine.size());
        const int socket = probes[i]->client.socketHandle();
        timespec stamp{};
        ioctl(socket, SIOCGSTAMPNS, &stamp);  // the first ask turns the kernel's arrival stamps on
        if (poller < 0 || epoll_ctl(poller, EPOLL_CTL_ADD, socket, &e) != 0) own.waitFailed = true;
        mine.push_back(probes[i].get());
        sockets.push_back(socket);
        next.push_back(w.start + std::int64_t(i) * interval / std::int64_t(probes.size()));  // spread the sends
      }
      std::vector<std::uint8_t> payload(payloadBytes, 0x5A);
      std::size_t due = 0;  // the client whose send comes next
      bool startTaken = false, endTaken = false;
      epoll_event ready[256];
      while (!own.waitFailed && !mine.empty()) {
        std::int64_t now = NowNs();
        if (now >= w.drainTo) break;
        if (now >= w.measuredFrom && !startTaken) {
          for (Probe* p : mine) p->atStart = p->client.traffic();
          startTaken = true;
        }
        if (now >= w.measuredTo && !endTaken) {
          for (Probe* p : mine) p->atEnd = p->client.traffic();
          endTaken = true;
        }
        // Every send that has come due, each at most once per turn.
        for (std::size_t turn = 0; turn < mine.size() && now < w.measuredTo && next[due] <= now; ++turn) {
          Probe& p = *mine[due];
          std::memcpy(payload.data(), &now, 8);
          p.client.SendRoomMessage(kProbe, payload, reliable ? Delivery::Reliable : Delivery::Unreliable);
          if (now >= w.measuredFrom) {
            ++p.sent;
            own.worstLateNs = std::max(own.worstLateNs, now - next[due]);
            own.lateSends += now - next[due] > 5'000'000 ? 1 : 0;
            own.sendLateNs.push_back(now - next[due]);
          }
          ServiceAndTime(p, sockets[due]);  // sends it now
          next[due] += interval;
          due = (due + 1) % mine.size();
          now = NowNs();
        }
        const std::int64_t wakeAt = now < w.measuredTo ? std::min(next[due], w.measuredTo) : w.drainTo;
        const std::int64_t waitNs = std::max<std::int64_t>(0, wakeAt - now);
        const timespec limit{time_t(waitNs / 1'000'000'000), long(waitNs % 1'000'000'000)};
        const int n = epoll_pwait2(poller, ready, 256, &limit, nullptr);
        if (n < 0 && errno != EINTR) own.waitFailed = true;
        for (int i = 0; i < n; ++i) ServiceAndTime(*mine[ready[i].data.u32], sockets[ready[i].data.u32]);
      }
      if (poller >= 0) close(poller);
      if (!endTaken)
        for (Probe* p : mine) p->atEnd = p->client.traffic();
      std::lock_guard<std::mutex> lock(merge);
      total.worstLateNs = std::max(total.worstLateNs, own.worstLateNs);
      total.lateSends += own.lateSends;
      total.waitFailed = total.waitFailed || own.waitFailed;
      total.sendLateNs.insert(total.sendLateNs.end(), own.sendLateNs.begin(), own.sendLateNs.end());
    });
  }
  for (auto& th : threads) th.join();
  return total;
}

// What a group of clients measured: totals, the delays of every message that arrived, how
// late the clients' own sends and receives were, and how the receivers fared (share of
// their partner's messages they got).
struct Outcome {
  std::uint64_t sent = 0, received = 0;
  std::uint64_t bytesSent = 0, bytesReceived = 0, wireBytesSent = 0, wireBytesReceived = 0;
  std::uint64_t receiversNone = 0, receiversUnderHalf = 0, receiversUnder99 = 0, receiversWhole = 0;
  std::uint64_t lateSends = 0, waitFailed = 0;
  std::int64_t worstLateNs = 0;
  std::vector<std::int64_t> delays, sendLate, receiveLate;

  void Add(const Outcome& o) {
    sent += o.sent, received += o.received;
    bytesSent += o.bytesSent, bytesReceived += o.bytesReceived;
    wireBytesSent += o.wireBytesSent, wireBytesReceived += o.wireBytesReceived;
    receiversNone += o.receiversNone, receiversUnderHalf += o.receiversUnderHalf;
    receiversUnder99 += o.receiversUnder99, receiversWhole += o.receiversWhole;
    lateSends += o.lateSends, waitFailed += o.waitFailed;
    worstLateNs = std::max(worstLateNs, o.worstLateNs);
    delays.insert(delays.end(), o.delays.begin(), o.delays.end());
    sendLate.insert(sendLate.end(), o.sendLate.begin(), o.sendLate.end());
    receiveLate.insert(receiveLate.end(), o.receiveLate.begin(), o.receiveLate.end());
  }
};

Outcome Collect(const std::vector<std::unique_ptr<Probe>>& probes, const Driving& driving) {
  Outcome o;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const Probe& p = *probes[i];
    o.bytesSent += p.atEnd.bytesSent - p.atStart.bytesSent;
    o.bytesReceived += p.atEnd.bytesReceived - p.atStart.bytesReceived;
    o.wireBytesSent += p.atEnd.wireBytesSent - p.atStart.wireBytesSent;
    o.wireBytesReceived += p.atEnd.wireBytesReceived - p.atStart.wireBytesReceived;
    o.sent += p.sent;
    o.received += p.received;
    o.delays.insert(o.delays.end(), p.delaysNs.begin(), p.delaysNs.end());
    o.receiveLate.insert(o.receiveLate.end(), p.receiveLateNs.begin(), p.receiveLateNs.end());
    const Probe& partner = *probes[i ^ 1];
    const double share = partner.sent ? double(p.received) / double(partner.sent) : 1.0;
    (share == 0.0 ? o.receiversNone : share < 0.5 ? o.receiversUnderHalf : share < 0.99 ? o.receiversUnder99 : o.receiversWhole)++;
  }
  o.lateSends = driving.lateSends;
  o.worstLateNs = driving.worstLateNs;
  o.sendLate = driving.sendLateNs;
  o.waitFailed = driving.waitFailed ? 1 : 0;
  return o;
}

// An Outcome through a pipe, from a client process to the bench.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n <= 0) return false;
    at += n, size -= std::size_t(n);
  }
  return true;
}
bool ReadAll(int fd, void* data, std::size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, at, size);
    if (n <= 0) return false;
    at += n, size -= std::size_t(n);
  }
  return true;
}
bool SendTimes(int fd, const std::vector<std::int64_t>& times) {
  const std::uint64_t n = times.size();
  return WriteAll(fd, &n, sizeof n) && WriteAll(fd, times.data(), times.size() * sizeof(std::int64_t));
}
bool ReceiveTimes(int fd, std::vector<std::int64_t>* times) {
  std::uint64_t n = 0;
  if (!ReadAll(fd, &n, sizeof n) || n > (std::uint64_t(1) << 32)) return false;
  times->resize(std::size_t(n));
  return ReadAll(fd, times->data(), times->size() * sizeof(std::int64_t));
}
constexpr std::size_t kOutcomeFields = 13;
bool SendOutcome(int fd, const Outcome& o) {
  const std::uint64_t fields[kOutcomeFields] = {o.sent, o.received, o.bytesSent, o.bytesReceived, o.wireBytesSent,
                                                o.wireBytesReceived, o.receiversNone, o.receiversUnderHalf,
                                                o.receiversUnder99, o.receiversWhole, o.lateSends, o.waitFailed,
                                                std::uint64_t(o.worstLateNs)};
  return WriteAll(fd, fields, sizeof fields) && SendTimes(fd, o.delays) && SendTimes(fd, o.sendLate) &&
         SendTimes(fd, o.receiveLate);
}
bool ReceiveOutcome(int fd, Outcome* o) {
  std::uint64_t f[kOutcomeFields];
  if (!ReadAll(fd, f, sizeof f)) return false;
  *o = Outcome{};
  o->sent = f[0], o->received = f[1], o->bytesSent = f[2], o->bytesReceived = f[3], o->wireBytesSent = f[4];
  o->wireBytesReceived = f[5], o->receiversNone = f[6], o->receiversUnderHalf = f[7], o->receiversUnder99 = f[8];
  o->receiversWhole = f[9], o->lateSends = f[10], o->waitFailed = f[11], o->worstLateNs = std::int64_t(f[12]);
  return ReceiveTimes(fd, &o->delays) && ReceiveTimes(fd, &o->sendLate) && ReceiveTimes(fd, &o->receiveLate);
}

std::vector<std::unique_ptr<Probe>> MakeProbes(std::size_t first, std::size_t count) {
  std::vector<std::unique_ptr<Probe>> probes;
  for (std::size_t i = first; i < first + count; ++i) {
    probes.push_back(std::make_unique<Probe>());
    probes.back()->client.SetLocalName("P" + std::to_string(i));
    probes.back()->client.connectTimeoutMs = 20000;
  }
  return probes;
}

struct Settings {
  int clients = 1000;
  double rate = 30.0;
  std::size_t payloadBytes = 64;
  double measured = 10.0;
  bool reliable = false;
  int threads = 4;  // per client process
  int workers = 0, servers = 1, processes = 1;
  double warmUp = 2.0;
  std::vector<int> serverCpus, clientCpus;  // empty: anywhere
};

// Across servers, after the measured window: how long the lists took to agree, how long a
// server killed with SIGKILL stayed listed elsewhere, and what the rooms of the others
// noticed while Redis was stopped and started again. The measured window's figures are
// left as they were.
std::string CheckDirectory(std::vector<std::unique_ptr<Probe>>& probes, const Placement& placement,
                         std::vector<pid_t>& serverPids, pid_t& redis, int redisPort, const Settings& settings) {
  const std::vector<std::uint16_t>& ports = placement.ports;
  const int serverCount = settings.servers;
  const std::size_t payloadBytes = settings.payloadBytes;
  const auto makerServer = [&](std::size_t room) { return placement.maker(room); };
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
  for (std::size_t i = 0; i < probes.size(); ++i) {
    probes[i]->sent = savedSent[i];
    probes[i]->received = savedReceived[i];
    probes[i]->delaysNs.resize(savedDelays[i]);
  }
  return line;
}

// A client process: sets up clients [first, first + count) when told to (one process at a
// time, so the lobby's table holds one batch), says it is ready, waits for the traffic's
// start time, drives its clients and sends back what they measured.
[[noreturn]] void RunClientProcess(const Settings& s, const Placement& placement, std::size_t first, std::size_t count,
                                   int commands, int replies) {
  char go = 0;
  if (!ReadAll(commands, &go, 1)) std::_Exit(1);
  if (!rp::bench::PinTo(s.clientCpus)) std::_Exit(1);
  auto probes = MakeProbes(first, count);
  std::string why;
  const char ready = ConnectAndPair(probes, first, placement, s.workers > 0 || s.servers > 1, s.servers > 1, &why) ? 1 : 0;
  if (!ready) std::fprintf(stderr, "clients %zu-%zu: %s\n", first, first + count - 1, why.c_str());
  if (!WriteAll(replies, &ready, 1) || !ready) std::_Exit(1);
  // The others set up while these keep their connections alive.
  Window w;
  std::atomic<bool> started{false};
  std::thread keepAlive([&] {
    while (!started) {
      for (auto& p : probes) p->client.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const bool told = ReadAll(commands, &w, sizeof w);
  started = true;
  keepAlive.join();
  if (!told) std::_Exit(1);
  const Driving driving = DriveTraffic(probes, w, s.rate, s.payloadBytes, s.reliable, s.threads);
  const bool sentBack = SendOutcome(replies, Collect(probes, driving));
  std::_Exit(sentBack ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i + 1 < argc;) {
    const std::string flag = argv[i];
    std::vector<int>* cpus = flag == "--server-cpus" ? &s.serverCpus : flag == "--client-cpus" ? &s.clientCpus : nullptr;
    int* target = flag == "--workers" ? &s.workers : flag == "--servers" ? &s.servers
                  : flag == "--client-processes" ? &s.processes : nullptr;
    if (!target && !cpus) {
      ++i;
      continue;
    }
    if (cpus) {
      const std::optional<std::vector<int>> list = rp::bench::ParseCpuList(argv[i + 1]);
      if (!list) {
        std::fprintf(stderr, "%s %s: not a list of CPUs (e.g. 0-3,8)\n", flag.c_str(), argv[i + 1]);
        return 2;
      }
      *cpus = *list;
    } else {
      const int value = std::atoi(argv[i + 1]);
      *target = flag == "--workers" ? std::clamp(value, 0, kMaxWorkers) : std::clamp(value, 1, flag == "--servers" ? 16 : 64);
    }
    for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
    argc -= 2;
  }
  s.clients = argc > 1 ? std::max(2, std::atoi(argv[1]) / 2 * 2) : 1000;
  s.rate = argc > 2 ? std::atof(argv[2]) : 30.0;
  s.payloadBytes = argc > 3 ? std::size_t(std::clamp(std::atoi(argv[3]), 8, 1024)) : 64;
  s.measured = argc > 4 ? std::atof(argv[4]) : 10.0;
  s.reliable = argc > 5 && std::string(argv[5]) == "reliable";
  s.threads = argc > 6 ? std::clamp(std::atoi(argv[6]), 1, 64) : 4;
  // Every process holds whole rooms.
  s.processes = std::min(s.processes, s.clients / 2);
  const bool handsOn = s.workers > 0 || s.servers > 1;

  // One host holds at most 4,095 peers; so do the lobby and each worker.
  constexpr int kPeerTable = 4000;
  if (s.clients > kPeerTable * std::max(1, s.workers) * s.servers) {
    std::fprintf(stderr, "%d clients do not fit %d hosts of %d peers\n", s.clients, std::max(1, s.workers) * s.servers,
                 kPeerTable);
    return 1;
  }
  if (!handsOn && s.processes > 1) {
    std::fprintf(stderr, "several client processes need --workers or --servers (one lobby table holds them all)\n");
    return 1;
  }
  int redisPort = 0;
  pid_t redis = -1;
  if (s.servers > 1) {
    redisPort = FreeTcpPort();
    redis = StartRedis(redisPort);
    if (redis < 0) {
      std::fprintf(stderr, "redis-server did not start\n");
      return 1;
    }
  }
  std::vector<pid_t> serverPids;
  std::vector<std::uint16_t> metricsPorts;
  Placement placement;
  for (int k = 0; k < s.servers; ++k) {
    rp::bench::BenchServerSettings server;
    server.maxClients = std::min(s.clients + 16, kPeerTable);
    server.workers = s.workers;
    server.redisPort = redisPort;
    server.metrics = true;
    server.cpus = s.serverCpus;
    const std::optional<rp::bench::BenchServer> started = rp::bench::StartBenchServer(server);
    if (!started) {
      std::fprintf(stderr, "a server did not start\n");
      for (pid_t pid : serverPids) kill(pid, SIGTERM);
      for (pid_t pid : serverPids) waitpid(pid, nullptr, 0);
      if (redis > 0) kill(redis, SIGTERM), waitpid(redis, nullptr, 0);
      return 1;
    }
    serverPids.push_back(started->pid);
    metricsPorts.push_back(started->metricsPort);
    placement.ports.push_back(started->port);
  }
  // The bench's own process holds the clients when there are no client processes.
  if (s.processes == 1 && !rp::bench::PinTo(s.clientCpus)) {
    std::fprintf(stderr, "--client-cpus %s: this process may not run there\n", rp::bench::CpuListText(s.clientCpus).c_str());
    for (pid_t pid : serverPids) kill(pid, SIGTERM);
    for (pid_t pid : serverPids) waitpid(pid, nullptr, 0);
    if (redis > 0) kill(redis, SIGTERM), waitpid(redis, nullptr, 0);
    return 2;
  }
  std::vector<pid_t> clientPids;
  const auto stopAll = [&] {
    for (pid_t pid : clientPids) kill(pid, SIGKILL);
    for (pid_t pid : clientPids) waitpid(pid, nullptr, 0);
    clientPids.clear();
    for (pid_t pid : serverPids)
      if (pid > 0) kill(pid, SIGTERM);
    for (pid_t pid : serverPids)
      if (pid > 0) waitpid(pid, nullptr, 0);
    if (redis > 0) {
      kill(redis, SIGTERM);
      waitpid(redis, nullptr, 0);
    }
  };
  const auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    stopAll();
    return 1;
  };
  const auto serversCpu = [&] {
    double sum = 0.0;
    for (pid_t pid : serverPids) sum += pid > 0 ? CpuSeconds(pid) : 0.0;
    return sum;
  };
  const auto windowFrom = [&](std::int64_t start) {
    Window w;
    w.start = start;
    w.measuredFrom = start + std::int64_t(s.warmUp * 1e9);
    w.measuredTo = w.measuredFrom + std::int64_t(s.measured * 1e9);
    w.drainTo = w.measuredTo + std::int64_t(1e9);
    return w;
  };
  // Over the measured window, from here while the clients drive: the servers' CPU and the
  // datagrams the kernel dropped at full receive queues, the servers' and the clients'.
  std::uint64_t serverDrops = 0, clientDrops = 0;
  double serverRan = 0.0, serverWaited = 0.0;  // seconds, summed over the servers' threads
  double clientsRan = 0.0, clientsWaited = 0.0;  // the same for the clients' processes
  using DropTable = std::map<std::string, std::uint64_t>;
  const auto dropsOf = [](const std::vector<pid_t>& pids) {
    DropTable all;
    for (pid_t pid : pids)
      if (pid > 0)
        for (const auto& [inode, n] : SocketDrops(pid)) all[inode] = n;
    return all;
  };
  // Drops since `then`, socket by socket (a socket opened since counts from zero).
  const auto dropsSince = [](const DropTable& then, const DropTable& now) {
    std::uint64_t sum = 0;
    for (const auto& [inode, n] : now) {
      const auto before = then.find(inode);
      const std::uint64_t from = before == then.end() ? 0 : before->second;
      sum += n >= from ? n - from : 0;
    }
    return sum;
  };
  // The servers' own time per message and their sockets' wait, by place ("server k workerN"),
  // from /metrics.
  using Timings = std::map<std::string, RelayTimeHistogram>;
  Timings residence, socketWait;
  const auto timingsNow = [&](const char* family) {
    Timings all;
    for (std::size_t k = 0; k < metricsPorts.size(); ++k)
      if (serverPids[k] > 0)
        for (const auto& [place, h] : rp::bench::HistogramsOf<RelayTimeHistogram>(rp::bench::ScrapeMetrics(metricsPorts[k]), family))
          all["server " + std::to_string(k + 1) + " " + place] = h;
    return all;
  };
  const auto timingsSince = [](const Timings& then, const Timings& now) {
    Timings d;
    for (const auto& [place, h] : now) d[place] = then.count(place) ? rp::bench::Since(then.at(place), h) : h;
    return d;
  };
  const auto measureCpu = [&](const Window& w) {
    const std::vector<pid_t> clientSide = clientPids.empty() ? std::vector<pid_t>{getpid()} : clientPids;
    std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(w.measuredFrom)));
    const Timings residenceAtStart = timingsNow("rallypoint_relay_residence_seconds");
    const Timings socketWaitAtStart = timingsNow("rallypoint_socket_wait_seconds");
    const double atStart = serversCpu();
    const auto schedulingNow = [&](const std::vector<pid_t>& pids) {
      Scheduling sum;
      for (pid_t pid : pids)
        if (pid > 0) {
          const Scheduling one = SchedulingOf(pid);
          sum.run += one.run, sum.wait += one.wait;
        }
      return sum;
    };
    const Scheduling scheduledAtStart = schedulingNow(serverPids), clientsAtStart = schedulingNow(clientSide);
    const DropTable serverDropsAtStart = dropsOf(serverPids), clientDropsAtStart = dropsOf(clientSide);
    std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(w.measuredTo)));
    const double cpu = serversCpu() - atStart;
    const Scheduling scheduledAtEnd = schedulingNow(serverPids), clientsAtEnd = schedulingNow(clientSide);
    serverRan = scheduledAtEnd.run - scheduledAtStart.run;
    serverWaited = scheduledAtEnd.wait - scheduledAtStart.wait;
    clientsRan = clientsAtEnd.run - clientsAtStart.run;
    clientsWaited = clientsAtEnd.wait - clientsAtStart.wait;
    // The servers copy their figures out every quarter second.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    residence = timingsSince(residenceAtStart, timingsNow("rallypoint_relay_residence_seconds"));
    socketWait = timingsSince(socketWaitAtStart, timingsNow("rallypoint_socket_wait_seconds"));
    // Late datagrams of the window still count: read the drops once the drain is over.
    std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(w.drainTo)));
    serverDrops = dropsSince(serverDropsAtStart, dropsOf(serverPids));
    clientDrops = dropsSince(clientDropsAtStart, dropsOf(clientSide));
    return cpu;
  };

  Outcome all;
  double cpuSeconds = 0.0;
  std::string directoryReport;
  if (s.processes > 1) {
    // Client processes, each with its own clients' hosts and threads, set up one after the
    // other and then all driving from one start time; their outcomes merged here.
    struct Child {
      pid_t pid;
      int commands, replies;
    };
    std::vector<Child> children;
    const std::size_t rooms = std::size_t(s.clients) / 2;
    for (int c = 0; c < s.processes; ++c) {
      const std::size_t firstRoom = rooms * std::size_t(c) / std::size_t(s.processes);
      const std::size_t endRoom = rooms * std::size_t(c + 1) / std::size_t(s.processes);
      int commands[2], replies[2];
      if (pipe(commands) != 0 || pipe(replies) != 0) return fail("pipe failed");
      const pid_t pid = fork();
      if (pid == 0) {
        close(commands[1]);
        close(replies[0]);
        RunClientProcess(s, placement, firstRoom * 2, (endRoom - firstRoom) * 2, commands[0], replies[1]);
      }
      close(commands[0]);
      close(replies[1]);
      clientPids.push_back(pid);
      children.push_back({pid, commands[1], replies[0]});
    }
    for (const Child& c : children) {
      const char go = 1;
      char ready = 0;
      if (!WriteAll(c.commands, &go, 1) || !ReadAll(c.replies, &ready, 1) || !ready) return fail("a client process did not set up");
    }
    const Window w = windowFrom(NowNs() + 200'000'000);
    for (const Child& c : children)
      if (!WriteAll(c.commands, &w, sizeof w)) return fail("a client process is gone");
    cpuSeconds = measureCpu(w);
    for (const Child& c : children) {
      Outcome o;
      if (!ReceiveOutcome(c.replies, &o)) return fail("a client process did not report");
      all.Add(o);
      waitpid(c.pid, nullptr, 0);
      close(c.commands);
      close(c.replies);
    }
    clientPids.clear();
    if (s.servers > 1) directoryReport = "directory: not checked with several client processes (run with one)\n";
  } else {
    auto probes = MakeProbes(0, std::size_t(s.clients));
    std::string why;
    if (!ConnectAndPair(probes, 0, placement, handsOn, s.servers > 1, &why)) return fail(why);
    const Window w = windowFrom(NowNs());
    Driving driving;
    std::thread drive([&] { driving = DriveTraffic(probes, w, s.rate, s.payloadBytes, s.reliable, s.threads); });
    cpuSeconds = measureCpu(w);
    drive.join();
    if (s.servers > 1) directoryReport = CheckDirectory(probes, placement, serverPids, redis, redisPort, s);
    all = Collect(probes, driving);
  }
  stopAll();

  std::vector<std::int64_t>& delays = all.delays;
  std::sort(delays.begin(), delays.end());
  std::sort(all.sendLate.begin(), all.sendLate.end());
  std::sort(all.receiveLate.begin(), all.receiveLate.end());
  // Milliseconds at quantile q of sorted nanoseconds.
  const auto quantile = [](const std::vector<std::int64_t>& v, double q) {
    return v.empty() ? 0.0 : double(v[std::size_t(q * double(v.size() - 1))]) / 1e6;
  };
  const auto at = [&](double q) { return quantile(delays, q); };
  if (all.waitFailed > 0) std::fprintf(stderr, "warning: %llu client threads could not wait on their sockets\n",
                                       (unsigned long long)all.waitFailed);
  std::printf("clients %d in %d rooms of two, %.0f %s messages/s each of %zu bytes, %.0f s measured, %d client "
              "process%s of %d thread%s, %s\n",
              s.clients, s.clients / 2, s.rate, s.reliable ? "reliable" : "unreliable", s.payloadBytes, s.measured,
              s.processes, s.processes == 1 ? "" : "es", s.threads, s.threads == 1 ? "" : "s",
              s.workers > 0 ? ("lobby and " + std::to_string(s.workers) + " room workers").c_str() : "one thread (no workers)");
  std::printf("server CPU: %.1f%% of one core; its threads waited %.2f s for a CPU while they ran %.2f s\n",
              100.0 * cpuSeconds / s.measured, serverWaited, serverRan);
  std::printf("clients' CPU: %.1f%% of one core; their threads waited %.2f s for a CPU while they ran %.2f s\n",
              100.0 * clientsRan / s.measured, clientsWaited, clientsRan);
  std::printf("relay delay, send to receive: median %.3f ms, p99 %.3f ms, max %.3f ms (%zu messages)\n", at(0.5),
              at(0.99), at(1.0), delays.size());
  const std::uint64_t asked = std::uint64_t(double(s.clients) * s.rate * s.measured);
  std::printf("messages sent %llu (%.1f%% of the asked rate), received %llu, lost %llu (%.3f%%)\n",
              (unsigned long long)all.sent, asked ? 100.0 * double(all.sent) / double(asked) : 0.0,
              (unsigned long long)all.received, (unsigned long long)(all.sent - std::min(all.sent, all.received)),
              all.sent ? 100.0 * double(all.sent - std::min(all.sent, all.received)) / double(all.sent) : 0.0);
  std::printf("receivers by share of their partner's messages: none %llu, under half %llu, under 99%% %llu, "
              "99%% or more %llu\n",
              (unsigned long long)all.receiversNone, (unsigned long long)all.receiversUnderHalf,
              (unsigned long long)all.receiversUnder99, (unsigned long long)all.receiversWhole);
  // The server's share, from its /metrics: bucket bounds, so "at most".
  const auto timingLine = [&](const char* what, const Timings& byPlace) {
    RelayTimeHistogram sum;
    double worstP99 = 0.0;
    std::string worstPlace = "-";
    for (const auto& [place, h] : byPlace) {
      sum.Merge(h);
      if (h.count >= 100 && h.QuantileBound(0.99) > worstP99) worstP99 = h.QuantileBound(0.99), worstPlace = place;
    }
    std::printf("%s: median <= %.3f ms, p99 <= %.3f ms, mean %.3f ms (%llu); worst place's p99 <= %.3f ms (%s)\n", what,
                sum.QuantileBound(0.5) * 1e3, sum.QuantileBound(0.99) * 1e3, sum.count ? sum.sum / double(sum.count) * 1e3 : 0.0,
                (unsigned long long)sum.count, worstP99 * 1e3, worstPlace.c_str());
  };
  timingLine("server's own time per message, read to handed to the kernel", residence);
  timingLine(("server's socket wait, arrival to read (1 datagram in " + std::to_string(kSocketWaitSampling) + ")").c_str(),
             socketWait);
  std::printf("clients' own pace: sends more than 5 ms late %llu (%.2f%%), latest %.1f ms after its time; "
              "send lateness median %.3f ms, p99 %.3f ms\n",
              (unsigned long long)all.lateSends, all.sent ? 100.0 * double(all.lateSends) / double(all.sent) : 0.0,
              double(all.worstLateNs) / 1e6, quantile(all.sendLate, 0.5), quantile(all.sendLate, 0.99));
  std::printf("clients' receive lateness, arrival at the client's socket to handled: median %.3f ms, p99 %.3f ms (%zu)\n",
              quantile(all.receiveLate, 0.5), quantile(all.receiveLate, 0.99), all.receiveLate.size());
  std::printf("CPUs: servers %s, clients %s; load average at the end %s\n", rp::bench::CpuListText(s.serverCpus).c_str(),
              rp::bench::CpuListText(s.clientCpus).c_str(), LoadAverage().c_str());
  std::printf("datagrams dropped at full receive queues: servers %llu, clients %llu\n",
              (unsigned long long)serverDrops, (unsigned long long)clientDrops);
  std::fputs(directoryReport.c_str(), stdout);
  const auto perClient = [&](std::uint64_t bytes) { return double(bytes) / s.measured / double(s.clients); };
  std::printf("bytes per second per client: message bytes %.0f sent, %.0f received; UDP payload %.0f sent, %.0f received\n",
              perClient(all.bytesSent), perClient(all.bytesReceived), perClient(all.wireBytesSent),
              perClient(all.wireBytesReceived));
  return 0;
}
