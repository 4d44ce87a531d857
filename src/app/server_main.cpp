// rallypoint-server: the online rooms service. `rallypoint-server --help` lists the options.
// One process serves many rooms; SIGINT or SIGTERM ends it cleanly with a one-line summary.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/ExitStatus.h"
#include "platform/net/LanDiscovery.h"
#include "platform/net/NameRules.h"
#include "platform/net/Messages.h"
#include "platform/net/MetricsServer.h"
#include "platform/net/ServiceMetrics.h"
#include "platform/net/NetLog.h"
#include "platform/net/RelayFaults.h"
#include "platform/net/RoomService.h"

namespace {

// OnSignal does nothing but set this flag, because a signal handler may do very little in C++;
// printing and shutting down wait until main's loop sees it. A volatile sig_atomic_t is an object
// a handler is allowed to write.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Stamps are UTC, so logs of servers in different time zones line up. The flush matters when
// stdout goes to a pipe or a file, where lines would otherwise sit in the buffer.
void PrintLine(const std::string& line) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
  std::printf("%s %s\n", stamp, line.c_str());
  std::fflush(stdout);
}

// Rooms open on this process: the workers' when there are workers, else the lobby's own.
std::size_t RoomsServed(rp::net::RoomService& service) {
  if (service.workerCount() == 0) return service.lobby().roomCount();
  std::size_t rooms = 0;
  // Each worker reports its own count, so the total is the sum: workers holding 3, 0 and 2 rooms
  // give 5.
  for (const rp::net::WorkerStatus& w : service.workers()) rooms += w.rooms;
  return rooms;
}

}  // namespace

int main(int argc, char** argv) {
  rp::net::RoomServiceOptions service;
  // A reference into service, not a copy: whatever is written to options from here on reaches
  // RoomService::Start through service. The faults reference further down works the same way.
  rp::net::RoomServerOptions& options = service.lobby;
  int port = rp::net::kDefaultPort;
  // Parsed into a plain int that starts at the configured default, then copied back into the
  // limits once the command line has been accepted.
  int maxClients = options.config.limits.maxClients;
  std::string bind;
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1
  // worker and cuts a very large machine down to kMaxWorkers. Zero workers therefore comes only
  // from an explicit setting.
  service.workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(rp::net::kMaxWorkers)));
  std::string workerPorts;
  std::string directoryUrl;
  std::string metricsAt;
  CLI::App app{"rallypoint-server: lobby, rooms and relay for online play"};
  // The option handle is kept because the string alone cannot tell a missing --bind from one given
  // an empty value; the check after parsing asks its count.
  CLI::Option* bindOption = app.add_option("--bind", bind, "IPv4 address to listen on (default: every interface)");
  app.set_config("--config", "", "settings file: any option as NAME = VALUE, TOML; the command line wins");
  app.allow_config_extras(false);  // a misspelt setting is refused, not ignored
  app.add_option("--port", port, "UDP port of the lobby")->check(CLI::Range(1, 65535));
  app.add_option("--workers", service.workers,
                 "room workers, each a thread on its own port (default: one per core, at most 64; 0: the lobby "
                 "keeps the rooms itself)")
      ->check(CLI::Range(0, rp::net::kMaxWorkers));
  app.add_option("--worker-ports", workerPorts,
                 "ports of the workers, A-B, or 'any' for any free ones (default: the ports after --port)");
  app.add_option("--region", options.config.region, "short region name shown to players");
  app.add_option("--directory", directoryUrl,
                 "redis://HOST:PORT: share the room lists with the region's other servers through Redis");
  app.add_option("--metrics", metricsAt,
                 "ADDR:PORT (or PORT, on 127.0.0.1): serve /metrics (Prometheus text) and /healthz over HTTP");
  app.add_option("--public-address", service.publicHost,
                 "with --directory: the address players of other servers reach this one at (default: --bind)");
  bool lanAnnounce = false;
  app.add_flag("--lan-announce", lanAnnounce,
               "answer games on the local network looking for servers (UDP port " +
                   std::to_string(rp::net::kDiscoveryPort) + ": host name, port, version and room count only)");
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
  // The validator returns an empty string to accept and an error text to refuse. rfind with
  // position 0 looks at the first character only, so "-1" is refused here with a readable message
  // and "7" passes on to the number conversion.
  app.add_option("--fault-seed", faults.seed, "seed of the loss and jitter, so a run can be repeated (default 1)")
      ->check(CLI::Validator(
          [](const std::string& v) { return v.rfind('-', 0) == 0 ? std::string("a whole number of 0 or more") : std::string(); },
          "UINT"));
  app.set_version_flag("--version", std::string("rallypoint-server ") + RP_VERSION);
  // The help and version exceptions derive from ParseError in CLI11, so they must be caught first;
  // otherwise asking for help would be reported as a bad command line.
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
    // An error text may span several lines; turning each break into a space keeps the report on
    // one line for scripts that read stderr.
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "rallypoint-server: %s (run with --help for the options)\n", line.c_str());
    return rp::kExitBadCommandLine;
  }
  // Parsing checked each fault option against its own range; this call sees the settings together.
  // A returned value is the reason for refusing them.
  if (auto why = rp::net::CheckFaultSettings(faults)) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return rp::kExitBadCommandLine;
  }
  // The length is counted in bytes, so a UTF-8 letter outside ASCII uses up more than one of them.
  if (options.config.region.empty() || options.config.region.size() > rp::net::kMaxRegionBytes ||
      !rp::net::IsCleanText(options.config.region)) {
    std::fprintf(stderr, "--region: a name of 1 to %zu bytes without control characters\n",
                 rp::net::kMaxRegionBytes);
    return rp::kExitBadCommandLine;
  }
  if (bindOption->count() > 0 && bind.empty()) {
    std::fprintf(stderr, "--bind: give an address (0.0.0.0 for every interface), not an empty one\n");
    return rp::kExitBadCommandLine;
  }
  // A colon appears in IPv6 addresses and also in the ADDR:PORT form, so both are turned away
  // here.
  if (bind.find(':') != std::string::npos) {
    std::fprintf(stderr, "--bind %s: this server listens on IPv4 addresses only\n", bind.c_str());
    return rp::kExitBadCommandLine;
  }
  // An empty bindAddress stands for every interface from here on. Folding the wildcard address
  // into it also makes the --directory branch ask for a public address, since players elsewhere
  // could not connect to a wildcard.
  options.bindAddress = bind == "0.0.0.0" ? std::string() : bind;
  std::optional<rp::net::MetricsAddress> metricsAddress;
  if (!metricsAt.empty()) {
    metricsAddress = rp::net::ParseMetricsAddress(metricsAt);
    // Text that does not parse and port 0 are refused alike: a scraper needs a port known in
    // advance.
    if (!metricsAddress || metricsAddress->port == 0) {
      std::fprintf(stderr, "--metrics %s: give ADDR:PORT or PORT (1-65535)\n", metricsAt.c_str());
      return rp::kExitBadCommandLine;
    }
  }
  if (!directoryUrl.empty()) {
    const std::optional<rp::net::RedisAddress> redis = rp::net::ParseRedisUrl(directoryUrl);
    if (!redis) {
      std::fprintf(stderr, "--directory %s: give redis://HOST:PORT\n", directoryUrl.c_str());
      return rp::kExitBadCommandLine;
    }
    // The bind address is only a fallback, so an explicit --public-address wins. If both are empty
    // there is nothing to tell other servers' players, and the run ends.
    if (service.publicHost.empty()) service.publicHost = options.bindAddress;
    if (service.publicHost.empty()) {
      std::fprintf(stderr, "--directory: give --public-address, the address players reach this server at\n");
      return rp::kExitBadCommandLine;
    }
    if (service.publicHost.size() > rp::net::kMaxHostText || !rp::net::IsCleanText(service.publicHost) ||
        service.publicHost.find(' ') != std::string::npos) {
      std::fprintf(stderr, "--public-address: a host name or address\n");
      return rp::kExitBadCommandLine;
    }
    rp::net::DirectoryOptions directory;
    directory.redis = *redis;
    // This optional stays unset without --directory; the start-up report below tests it to decide
    // whether to print the directory line.
    service.directory = directory;
  }
  if (workerPorts == "any") {
    service.anyWorkerPorts = true;
  } else if (!workerPorts.empty()) {
    unsigned first = 0, last = 0;
    char end = 0;
    // The trailing %c catches leftovers: "7001-7010" converts 2 fields and passes, "7001-7010x"
    // converts 3 and "7001" only 1, so both are refused.
    if (std::sscanf(workerPorts.c_str(), "%u-%u%c", &first, &last, &end) != 2 || first < 1 || last > 65535 ||
        last < first) {
      std::fprintf(stderr, "--worker-ports %s: give two ports A-B, 1 to 65535, A not above B\n", workerPorts.c_str());
      return rp::kExitBadCommandLine;
    }
    // Both ends count, so 7001-7004 is 4 ports: enough for 4 workers, refused for 5. A range with
    // ports to spare is accepted.
    if (int(last - first + 1) < service.workers) {
      std::fprintf(stderr, "--worker-ports %s: %u ports for %d workers\n", workerPorts.c_str(), last - first + 1,
                   service.workers);
      return rp::kExitBadCommandLine;
    }
    if (unsigned(port) >= first && unsigned(port) <= last) {
      std::fprintf(stderr, "--worker-ports %s: the lobby's port %d is inside the range\n", workerPorts.c_str(), port);
      return rp::kExitBadCommandLine;
    }
    // Only the start is passed on; the end of the range has done its work in the checks above.
    service.firstWorkerPort = std::uint16_t(first);
  } else if (port + service.workers > 65535 && !service.anyWorkerPorts) {
    // By default the workers take the ports right after the lobby's. Port 65530 with 5 workers
    // ends at 65535 and fits; a sixth would need 65536.
    std::fprintf(stderr, "--port %d: no room above it for %d worker ports\n", port, service.workers);
    return rp::kExitBadCommandLine;
  }
  // The range check at parsing keeps port within 1 to 65535, so the narrowing loses nothing.
  options.port = std::uint16_t(port);
  options.config.limits.maxClients = maxClients;
  options.log = PrintLine;
  // Installed before Start, so that messages logged while the service comes up already get the
  // same stamp and stream as the rest.
  rp::net::SetNetLogSink([](rp::net::NetLogLevel, const std::string& line) { PrintLine(line); });

  std::string error;
  std::unique_ptr<rp::net::RoomService> server = rp::net::RoomService::Start(service, &error);
  if (!server) {
    std::fprintf(stderr, "rallypoint-server: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<rp::net::MetricsServer> metrics;
  if (metricsAddress) {
    // The callbacks hold this raw pointer, so the service must outlive the metrics server.
    // Declaring server first ensures that on early returns, since locals are destroyed in reverse
    // order.
    rp::net::RoomService* running = server.get();
    metrics = rp::net::MetricsServer::Start(
        *metricsAddress, [running] { return rp::net::WriteMetrics(running->Snapshot()); },
        [running] { return rp::net::IsHealthy(running->Snapshot()); }, &error);
    if (!metrics) {
      std::fprintf(stderr, "rallypoint-server: %s\n", error.c_str());
      return 1;
    }
  }
  // From here on a signal only raises the flag; until now the default action applied and ended the
  // process without a summary.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The worker list is asked for its first and last port only when workers exist, because front()
  // and back() need a non-empty list.
  PrintLine("rallypoint-server: region " + options.config.region + ", listening on " +
            (options.bindAddress.empty() ? std::string("every interface") : options.bindAddress) + " port " +
            std::to_string(server->port()) + ", at most " + std::to_string(maxClients) + " clients" +
            (server->workerCount() > 0
                 ? "; " + std::to_string(server->workerCount()) + " room workers on ports " +
                       std::to_string(server->workers().front().port) + "-" +
                       std::to_string(server->workers().back().port)
                 : std::string("; rooms kept by the lobby")));

  if (service.directory)
    PrintLine("rallypoint-server: directory redis://" + service.directory->redis.host + ":" +
              std::to_string(service.directory->redis.port) + ", reached by other servers' players at " +
              service.publicHost);
  if (metrics)
    PrintLine("rallypoint-server: metrics on http://" + metricsAddress->host + ":" + std::to_string(metrics->port()) +
              "/metrics and /healthz");
  if (faults.active())
    PrintLine("rallypoint-server: FAULTS INJECTED, for testing only: " + rp::net::DescribeFaults(faults));

  std::unique_ptr<rp::net::DiscoveryResponder> announce;
  if (lanAnnounce) {
    std::string why;
    announce = rp::net::DiscoveryResponder::Open(options.bindAddress, rp::net::kDiscoveryPort, &why);
    // An announcement that was asked for but cannot open ends the run, even though the rooms
    // service has already started.
    if (!announce) {
      PrintLine("rallypoint-server: --lan-announce: " + why);
      return 2;
    }
    PrintLine("rallypoint-server: answering LAN discovery on UDP port " + std::to_string(announce->port()));
  }
  // The steady clock does not jump when the system time is changed; it gives both the responder's
  // elapsed seconds and the running time in the summary.
  const auto started = std::chrono::steady_clock::now();
  // The flag is read between calls to Service, so a stop takes effect once the current call has
  // returned.
  while (!gStop) {
    server->Service(announce ? 20 : 50);
    if (announce)
      announce->Poll(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                     rp::net::LocalDiscoveryAnswer(server->port(), RoomsServed(*server)));
  }
  // The metrics server goes first, so that its callbacks cannot read a service that is shutting
  // down. The service object itself stays alive, as the summary below still reads its figures.
  metrics.reset();
  server->Shutdown();

  const rp::net::ServerStats s = server->stats();
  const long seconds = long(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
  const rp::net::ServerTraffic traffic = server->traffic();
  const rp::net::TrafficCounters& t = traffic.total;
  // Rates per connected client: bytes over the seconds all clients were connected, summed.
  const auto perClient = [&](std::uint64_t bytes) {
    // Two clients connected for 30 s each make 60 client-seconds, so 6000 bytes print as 100. With
    // no client time the result is 0 instead of a division by zero.
    return std::to_string(traffic.clientSeconds > 0.0 ? std::llround(double(bytes) / traffic.clientSeconds) : 0);
  };
  std::string faultPart;
  if (faults.active()) {
    const rp::net::RelayFaultStats f = server->faultStats();
    // Messages counted as overflow are added to the lost ones: 3 lost and 2 overflowed are
    // reported as 5.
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
