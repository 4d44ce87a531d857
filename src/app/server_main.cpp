// rallypoint-server: the online rooms service. `rallypoint-server --help` lists the options.
// One process serves many rooms; SIGINT or SIGTERM ends it cleanly with a one-line summary.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/net/NameRules.h"
#include "platform/net/NetLog.h"
#include "platform/net/RoomServer.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

void PrintLine(const std::string& line) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
  std::printf("%s %s\n", stamp, line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  rp::net::RoomServerOptions options;
  int port = rp::net::kDefaultPort;
  int maxClients = options.config.limits.maxClients;
  CLI::App app{"rallypoint-server: lobby, rooms and relay for online play"};
  app.add_option("--bind", options.bindAddress, "IPv4 address to listen on (default: every interface)");
  app.add_option("--port", port, "UDP port")->check(CLI::Range(1, 65535));
  app.add_option("--region", options.config.region, "short region name shown to players");
  app.add_option("--max-clients", maxClients, "most clients at once")->check(CLI::Range(1, 4000));
  CLI11_PARSE(app, argc, argv);
  if (options.config.region.empty() || options.config.region.size() > rp::net::kMaxRegionBytes ||
      !rp::net::IsCleanText(options.config.region)) {
    std::fprintf(stderr, "--region: a name of 1 to %zu bytes without control characters\n",
                 rp::net::kMaxRegionBytes);
    return 2;
  }
  options.port = std::uint16_t(port);
  options.config.limits.maxClients = maxClients;
  options.log = PrintLine;
  rp::net::SetNetLogSink([](rp::net::NetLogLevel, const std::string& line) { PrintLine(line); });

  std::string error;
  std::unique_ptr<rp::net::RoomServer> server = rp::net::RoomServer::Start(options, &error);
  if (!server) {
    std::fprintf(stderr, "rallypoint-server: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  PrintLine("rallypoint-server: region " + options.config.region + ", listening on " +
            (options.bindAddress.empty() ? std::string("every interface") : options.bindAddress) + " port " +
            std::to_string(server->port()) + ", at most " + std::to_string(maxClients) + " clients");

  const auto started = std::chrono::steady_clock::now();
  while (!gStop) server->Service(50);
  server->Shutdown();

  const auto& s = server->stats();
  const long seconds = long(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
  PrintLine("rallypoint-server: stopped after " + std::to_string(seconds) + " s; served " +
            std::to_string(s.clientsServed) + " clients (" + std::to_string(s.clientsDropped) + " dropped), made " +
            std::to_string(s.roomsCreated) + " rooms, relayed " + std::to_string(s.messagesRelayed) + " messages");
  return 0;
}
