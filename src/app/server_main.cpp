// rallypoint-server: the online rooms service. `rallypoint-server --help` lists the options.
// One process serves many rooms; SIGINT or SIGTERM ends it cleanly with a one-line summary.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/core/ExitStatus.h"
#include "platform/net/NameRules.h"
#include "platform/net/NetLog.h"
#include "platform/net/RelayFaults.h"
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
  rp::net::RelayFaultSettings& faults = options.config.faults;
  app.add_option("--loss", faults.lossPercent,
                 "testing only: percent of unreliable relayed room messages to drop (0-100; reliable ones are never "
                 "dropped)")
      ->check(CLI::Range(0.0, rp::net::kMaxFaultLossPercent));
  app.add_option("--delay", faults.delayMs, "testing only: ms to hold back every relayed room message (0-5000)")
      ->check(CLI::Range(0, rp::net::kMaxFaultDelayMs));
  app.add_option("--jitter", faults.jitterMs,
                 "testing only: ms the delay varies either way (0 up to --delay; reliable messages stay in order)")
      ->check(CLI::Range(0, rp::net::kMaxFaultDelayMs));
  app.add_option("--fault-seed", faults.seed, "seed of the loss and jitter, so a run can be repeated (default 1)")
      ->check(CLI::Validator(
          [](const std::string& v) { return v.rfind('-', 0) == 0 ? std::string("a whole number of 0 or more") : std::string(); },
          "UINT"));
  app.set_version_flag("--version", std::string("rallypoint-server ") + RP_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    // One line and one status for every unusable command line, as the game does.
    std::string line = e.what();
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "rallypoint-server: %s (run with --help for the options)\n", line.c_str());
    return rp::kExitBadCommandLine;
  }
  if (auto why = rp::net::CheckFaultSettings(faults)) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return rp::kExitBadCommandLine;
  }
  if (options.config.region.empty() || options.config.region.size() > rp::net::kMaxRegionBytes ||
      !rp::net::IsCleanText(options.config.region)) {
    std::fprintf(stderr, "--region: a name of 1 to %zu bytes without control characters\n",
                 rp::net::kMaxRegionBytes);
    return rp::kExitBadCommandLine;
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

  if (faults.active())
    PrintLine("rallypoint-server: FAULTS INJECTED, for testing only: " + rp::net::DescribeFaults(faults));

  const auto started = std::chrono::steady_clock::now();
  while (!gStop) server->Service(50);
  server->Shutdown();

  const auto& s = server->stats();
  const long seconds = long(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
  const rp::net::ServerTraffic traffic = server->traffic();
  const rp::net::TrafficCounters& t = traffic.total;
  // Rates per connected client: bytes over the seconds all clients were connected, summed.
  const auto perClient = [&](std::uint64_t bytes) {
    return std::to_string(traffic.clientSeconds > 0.0 ? std::llround(double(bytes) / traffic.clientSeconds) : 0);
  };
  std::string faultPart;
  if (faults.active()) {
    const auto& f = server->faultStats();
    faultPart = "; faults lost " + std::to_string(f.lost + f.overflow) + " and delayed " + std::to_string(f.delayed) +
                " relayed messages";
  }
  PrintLine("rallypoint-server: stopped after " + std::to_string(seconds) + " s; served " +
            std::to_string(s.clientsServed) + " clients (" + std::to_string(s.clientsDropped) + " dropped), made " +
            std::to_string(s.roomsCreated) + " rooms, relayed " + std::to_string(s.messagesRelayed) +
            " messages; message bytes from clients " + std::to_string(t.bytesReceived) + ", to clients " +
            std::to_string(t.bytesSent) + "; per client " + perClient(t.bytesReceived) + " B/s in, " +
            perClient(t.bytesSent) + " B/s out over " + std::to_string(std::llround(traffic.clientSeconds)) +
            " client-seconds; UDP payload in " + std::to_string(t.wireBytesReceived) + ", out " +
            std::to_string(t.wireBytesSent) + " bytes" + faultPart);
  return 0;
}
