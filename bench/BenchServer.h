#pragma once
// The rooms server of the network benches: a forked process serving on 127.0.0.1 as
// rallypoint-server does, every client of the bench allowed from the one address.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CpuSet.h"
#include "platform/net/MetricsServer.h"
#include "platform/net/RoomService.h"
#include "platform/net/ServiceMetrics.h"

namespace rp::bench {

struct BenchServerSettings {
  int maxClients = 1000;
  int workers = 0;
  int redisPort = 0;      // > 0: shares a region's directory in the Redis on that port
  bool metrics = false;   // serves /metrics on a free port of 127.0.0.1
  std::vector<int> cpus;  // empty: wherever the system puts it
};

struct BenchServer {
  pid_t pid = -1;
  std::uint16_t port = 0;
  std::uint16_t metricsPort = 0;  // 0 without metrics
};

namespace detail {
[[noreturn]] inline void ServeUntilTerminated(const BenchServerSettings& settings, int portPipe) {
  using namespace rp::net;
  RoomServiceOptions service;
  service.workers = settings.workers;
  service.anyWorkerPorts = true;
  if (settings.redisPort > 0) {
    DirectoryOptions directory;
    directory.redis = {"127.0.0.1", std::uint16_t(settings.redisPort)};
    service.directory = directory;
    service.publicHost = "127.0.0.1";
  }
  RoomServerOptions& options = service.lobby;
  options.bindAddress = "127.0.0.1";
  options.port = 0;
  options.config.limits.maxClients = settings.maxClients;
  // Every client of the bench comes from one address.
  options.config.limits.clientsPerAddress = 1 << 30;
  options.config.limits.tableShareForNewAddresses = 0.0;
  static volatile sig_atomic_t stop = 0;
  signal(SIGTERM, [](int) { stop = 1; });
  std::string error;
  const bool pinned = PinTo(settings.cpus);
  auto server = pinned ? RoomService::Start(service, &error) : nullptr;
  std::unique_ptr<MetricsServer> metrics;
  if (server && settings.metrics) {
    RoomService* s = server.get();
    metrics = MetricsServer::Start({"127.0.0.1", 0}, [s] { return WriteMetrics(s->Snapshot()); },
                                   [s] { return IsHealthy(s->Snapshot()); }, &error);
  }
  const bool up = server && (!settings.metrics || metrics);
  const std::uint16_t ports[2] = {up ? server->port() : std::uint16_t(0), metrics ? metrics->port() : std::uint16_t(0)};
  if (write(portPipe, ports, sizeof ports) != sizeof ports || !up) {
    std::fprintf(stderr, "server: %s\n", !pinned ? ("cannot run on CPUs " + CpuListText(settings.cpus)).c_str()
                                         : up    ? "cannot report its port"
                                                 : error.c_str());
    std::_Exit(1);
  }
  close(portPipe);
  while (!stop) server->Service(5);
  metrics.reset();
  server->Shutdown();
  std::_Exit(0);
}
}  // namespace detail

// Nothing when it did not start (the server says why on stderr).
inline std::optional<BenchServer> StartBenchServer(const BenchServerSettings& settings) {
  int portPipe[2];
  if (pipe(portPipe) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(portPipe[0]);
    detail::ServeUntilTerminated(settings, portPipe[1]);
  }
  close(portPipe[1]);
  std::uint16_t ports[2] = {0, 0};
  const bool told = read(portPipe[0], ports, sizeof ports) == sizeof ports && ports[0] != 0;
  close(portPipe[0]);
  if (!told) {
    waitpid(pid, nullptr, 0);
    return std::nullopt;
  }
  return BenchServer{pid, ports[0], ports[1]};
}

inline void StopBenchServer(BenchServer& server) {
  if (server.pid <= 0) return;
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  server.pid = -1;
}

}  // namespace rp::bench
