// What one relayed message costs the server's thread, with many other clients connected and
// quiet: one server (one thread, a table of 4,000 clients), `idle` clients that only keep
// their connection, and one room of two where the first sends a message, the server relays
// it and the second receives it, `messages` times over. Prints the server thread's CPU time
// per relayed message (user and system, from CLOCK_THREAD_CPUTIME_ID around its rounds).
// Under `valgrind --tool=callgrind --toggle-collect='rp::net::RoomServer::Service(int)'` the
// instructions per message come out of the same run, free of the machine's noise.
//   relay_round_cost [idle clients] [messages]   (defaults: 1000, 2000)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetClient.h"
#include "platform/net/RoomServer.h"

namespace {

using namespace rp::net;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Client : NetListener {
  NetClient client;
  bool connected = false, failed = false;
  int joined = 0, messages = 0;
  Client() { client.AddListener(this); }
  void OnConnectedToMaster() override { connected = true; }
  void OnConnectionFailed(const std::string&) override { failed = true; }
  void OnJoinedRoom() override { ++joined; }
  void OnRoomMessage(const RoomMessage&) override { ++messages; }
};

}  // namespace

int main(int argc, char** argv) {
  const int idle = argc > 1 ? std::clamp(std::atoi(argv[1]), 0, 3900) : 1000;
  const int messages = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 1000000) : 2000;
  RoomServerOptions options;
  options.bindAddress = "127.0.0.1";
  options.port = 0;
  options.config.limits.maxClients = 4000;
  options.config.limits.clientsPerAddress = 1 << 30;
  options.config.limits.tableShareForNewAddresses = 0.0;
  // The sender sends as fast as the server relays, far above what a player may.
  options.config.limits.messagesPerSecond = options.config.limits.messageBurst = 1e9;
  options.config.limits.bytesPerSecond = options.config.limits.byteBurst = 1e12;
  std::string error;
  auto server = RoomServer::Start(options, &error);
  if (!server) {
    std::fprintf(stderr, "server: %s\n", error.c_str());
    return 1;
  }
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < idle + 2; ++i) {
    clients.push_back(std::make_unique<Client>());
    clients.back()->client.SetLocalName("C" + std::to_string(i));
    clients.back()->client.connectTimeoutMs = 60000;
    clients.back()->client.Connect("127.0.0.1", server->port());
  }
  const auto pumpUntil = [&](auto done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
      server->Service(0);
      for (auto& c : clients) c->client.Service();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  if (!pumpUntil([&] { return std::all_of(clients.begin(), clients.end(), [](auto& c) { return c->connected || c->failed; }); }, 120) ||
      std::any_of(clients.begin(), clients.end(), [](auto& c) { return c->failed; })) {
    std::fprintf(stderr, "the clients did not all connect\n");
    return 1;
  }
  Client& a = *clients[std::size_t(idle)];
  Client& b = *clients[std::size_t(idle) + 1];
  a.client.CreateRoom("Cost", {true, true, 2});
  if (!pumpUntil([&] { return a.joined == 1; }, 20)) return 1;
  b.client.JoinRoom("Cost");
  if (!pumpUntil([&] { return b.joined == 1 && a.client.PlayerList().size() == 2; }, 20)) return 1;

  const std::vector<std::uint8_t> payload(64, 0x5A);
  double serverCpu = 0.0;
  int rounds = 0;
  for (int i = 0; i < messages; ++i) {
    a.client.SendRoomMessage(1, payload, Delivery::Unreliable);
    a.client.Service();
    const int before = b.messages;
    // The server's rounds until the message is out (bounded: a lost datagram is let go).
    for (int tries = 0; tries < 50 && b.messages == before; ++tries) {
      const double from = ThreadCpuSeconds();
      server->Service(1);
      serverCpu += ThreadCpuSeconds() - from;
      ++rounds;
      b.client.Service();
    }
    if (i % 200 == 0)  // the quiet ones keep their connections
      for (auto& c : clients) c->client.Service();
  }
  std::printf("server with %d quiet clients and a room of two: %d messages, %d relayed, %d rounds; "
              "server thread %.2f us of CPU per relayed message\n",
              idle, messages, b.messages, rounds, b.messages ? serverCpu / b.messages * 1e6 : 0.0);
  return b.messages > 0 ? 0 : 1;
}
