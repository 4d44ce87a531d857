// Memory of the rooms server under a lobby flood and after it: one server process (forked,
// serving as rallypoint-server does) with lobby clients on 127.0.0.1, some of them slow to
// acknowledge, while attackers toggle their rooms open and closed and hop in and out of
// rooms as fast as they can. Prints the server's resident memory (RSS) before, at its peak
// and after the attackers have gone, and whether it came back within 10 % of where it was.
//   lobby_flood_rss [lobby clients] [attackers] [attack seconds] [--workers N]
// Defaults: 1000 lobby clients (a quarter of them acknowledge only once a second), 8
// attackers (half toggling, half hopping), 20 s of attack, no workers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "platform/net/NetClient.h"
#include "platform/net/RoomService.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace rp::net;

// Resident memory of a process, in MiB (VmRSS of /proc/PID/status).
double RssMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

struct Client : NetListener {
  NetClient client;
  bool connected = false, failed = false;
  int joined = 0;
  Client() { client.AddListener(this); }
  void OnConnectedToMaster() override { connected = true; }
  void OnConnectionFailed(const std::string&) override { failed = true; }
  void OnJoinedRoom() override { ++joined; }
};

}  // namespace

int main(int argc, char** argv) {
  int workers = 0;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--workers" && i + 1 < argc) workers = std::clamp(std::atoi(argv[++i]), 0, kMaxWorkers);
    else args.push_back(argv[i]);
  }
  const int lobbyClients = args.size() > 0 ? std::clamp(std::atoi(args[0].c_str()), 1, 3500) : 1000;
  const int attackers = args.size() > 1 ? std::clamp(std::atoi(args[1].c_str()), 2, 64) / 2 * 2 : 8;
  const double attackSeconds = args.size() > 2 ? std::clamp(std::atof(args[2].c_str()), 1.0, 120.0) : 20.0;

  rp::bench::BenchServerSettings settings;
  settings.maxClients = lobbyClients + attackers + 16;
  settings.workers = workers;
  std::optional<rp::bench::BenchServer> started = rp::bench::StartBenchServer(settings);
  if (!started) {
    std::fprintf(stderr, "the server did not start\n");
    return 1;
  }
  const pid_t server = started->pid;
  const std::uint16_t port = started->port;
  const auto stopServer = [&] { rp::bench::StopBenchServer(*started); };
  const double rssEmpty = RssMiB(server);

  std::vector<std::unique_ptr<Client>> lobby;
  for (int i = 0; i < lobbyClients; ++i) {
    lobby.push_back(std::make_unique<Client>());
    lobby.back()->client.SetLocalName("L" + std::to_string(i));
    lobby.back()->client.connectTimeoutMs = 20000;
    lobby.back()->client.Connect("127.0.0.1", port);
  }
  // A quarter of the lobby is slow: serviced (so acknowledging) only once a second.
  const auto slow = [&](std::size_t i) { return i % 4 == 3; };
  auto lastSlow = Clock::now();
  const auto serviceLobby = [&] {
    const bool slowTurn = Clock::now() - lastSlow >= std::chrono::seconds(1);
    if (slowTurn) lastSlow = Clock::now();
    for (std::size_t i = 0; i < lobby.size(); ++i)
      if (!slow(i) || slowTurn) lobby[i]->client.Service();
  };
  const auto until = [&](auto done, double seconds, auto&& also) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline && !done()) {
      for (auto& c : lobby) c->client.Service();
      also();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  const auto nothing = [] {};
  if (!until([&] { return std::all_of(lobby.begin(), lobby.end(), [](auto& c) { return c->connected || c->failed; }); }, 60,
             nothing) ||
      std::any_of(lobby.begin(), lobby.end(), [](auto& c) { return c->failed; })) {
    std::fprintf(stderr, "the lobby clients did not all connect\n");
    stopServer();
    return 1;
  }
  for (auto& c : lobby) c->client.JoinLobby();
  until([] { return false; }, 2.0, nothing);
  const double rssBefore = RssMiB(server);

  // Attackers: the first half make a visible room each and toggle it open and closed; the
  // second half join those rooms and leave again, over and over.
  std::vector<std::unique_ptr<Client>> attack;
  for (int i = 0; i < attackers; ++i) {
    attack.push_back(std::make_unique<Client>());
    attack.back()->client.SetLocalName("A" + std::to_string(i));
    attack.back()->client.Connect("127.0.0.1", port);
  }
  const auto serviceAttack = [&] {
    for (auto& a : attack) a->client.Service();
  };
  until([&] { return std::all_of(attack.begin(), attack.end(), [](auto& a) { return a->connected; }); }, 20, serviceAttack);
  const std::size_t togglers = attack.size() / 2;
  for (std::size_t i = 0; i < togglers; ++i) attack[i]->client.CreateRoom("Flood " + std::to_string(i), {true, true, 4});
  until([&] { return std::all_of(attack.begin(), attack.begin() + long(togglers), [](auto& a) { return a->joined > 0; }); }, 20,
        serviceAttack);
  const auto attackStart = Clock::now();
  double rssPeak = rssBefore;
  auto nextSample = attackStart;
  std::uint64_t attackMessages = 0;
  bool open = true;
  while (Clock::now() - attackStart < std::chrono::duration<double>(attackSeconds)) {
    open = !open;
    for (std::size_t i = 0; i < togglers; ++i) {
      attack[i]->client.SetRoomOpen(open);
      ++attackMessages;
    }
    for (std::size_t i = togglers; i < attack.size(); ++i) {
      NetClient& c = attack[i]->client;
      if (c.InRoom()) c.LeaveRoom();
      else c.JoinRoom("Flood " + std::to_string(i - togglers));
      ++attackMessages;
    }
    serviceAttack();
    serviceLobby();
    if (Clock::now() >= nextSample) {
      rssPeak = std::max(rssPeak, RssMiB(server));
      nextSample += std::chrono::milliseconds(250);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // about 200 a second each
  }
  std::size_t lobbyDropped = 0;
  for (auto& c : lobby) lobbyDropped += c->failed ? 1 : 0;
  attack.clear();  // the attackers hang up
  // The lobby stays, everyone acknowledging again, until the server has let go.
  double rssAfter = 0.0;
  for (int i = 0; i < 10; ++i) {
    until([] { return false; }, 1.0, nothing);
    rssAfter = RssMiB(server);
    if (rssAfter <= rssBefore * 1.1) break;
  }
  const double rssWithLobby = rssAfter;
  lobby.clear();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double rssAllGone = RssMiB(server);
  stopServer();

  std::printf("server: %s; %d lobby clients (%d slow to acknowledge), %d attackers for %.0f s (%llu toggles and hops)\n",
              workers > 0 ? ("lobby and " + std::to_string(workers) + " room workers").c_str() : "one thread (no workers)",
              lobbyClients, lobbyClients / 4, attackers, attackSeconds, (unsigned long long)attackMessages);
  std::printf("server RSS: empty %.1f MiB, lobby in %.1f MiB, peak under attack %.1f MiB, attackers gone %.1f MiB "
              "(%.1f%% of before: %s), everyone gone %.1f MiB\n",
              rssEmpty, rssBefore, rssPeak, rssWithLobby, 100.0 * rssWithLobby / rssBefore,
              rssWithLobby <= rssBefore * 1.1 ? "within 10%" : "NOT within 10%", rssAllGone);
  std::printf("lobby clients dropped during the attack: %zu of %d\n", lobbyDropped, lobbyClients);
  return 0;
}
