/*
 * Keeps the client, the hosted server, the LAN discovery answerer and the connection settings in
 * one process-wide state that outlives any scene. The static methods change that state, while
 * OnlinePump wires the client to the log, the scene loader and the shared match listeners, then
 * services it on every poll. The hosted server logs through a locked queue, which the poll empties
 * into the game's log. Apart from that queue the state has no lock, so the rest belongs to the
 * main thread.
 */
#include "online/OnlineService.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "online/ServiceMatchLink.h"
#include "onlinematch/MatchInbox.h"
#include "onlinematch/RejoinOffer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/LanDiscovery.h"
#include "platform/net/NetLog.h"
#include "platform/net/ServerThread.h"

namespace rp {
namespace {

struct State {
  std::unique_ptr<net::NetClient> client;
  std::unique_ptr<net::ServerThread> hosted;
  std::unique_ptr<net::DiscoveryResponder> discovery;
  std::uint16_t discoveryPort = net::kDiscoveryPort;
  std::optional<net::ServerAddress> target;
  std::optional<net::ServerAddress> commandLine;
  std::uint16_t hostPort = net::kDefaultPort;
  bool openLobbyOnMenu = false;
  // Lines from the hosting thread wait here for the main thread's log.
  std::mutex hostLogMutex;
  // Guarded by hostLogMutex; it is the one member that the hosting thread's log callback touches.
  std::vector<std::string> hostLog;
};

State& S() {
  static State state;
  return state;
}

void DrainHostLog() {
  // The lines are swapped out under the lock and printed after it is released, so slow logging
  // never holds up the hosting thread.
  std::vector<std::string> lines;
  {
    std::lock_guard lock(S().hostLogMutex);
    lines.swap(S().hostLog);
  }
  for (const std::string& line : lines) Log::Debug("host: " + line);
}

}  // namespace

net::NetClient& OnlineService::Client() {
  // Made at first use, and again at the first call after Reset, so callers should ask for the
  // client each time rather than keep the reference.
  if (!S().client) S().client = std::make_unique<net::NetClient>();
  return *S().client;
}

const std::optional<net::ServerAddress>& OnlineService::target() { return S().target; }
void OnlineService::SetTarget(std::optional<net::ServerAddress> address) { S().target = std::move(address); }

const std::optional<net::ServerAddress>& OnlineService::commandLineServer() { return S().commandLine; }
void OnlineService::SetCommandLineServer(std::optional<net::ServerAddress> address) {
  S().commandLine = std::move(address);
}

void OnlineService::SetHostPort(std::uint16_t port) { S().hostPort = port; }

bool OnlineService::StartHosting(std::string* error) {
  // Hosting twice keeps the running server and counts as success; a port changed since then takes
  // effect only after StopHosting.
  if (S().hosted) return true;
  net::RoomServerOptions options;
  options.port = S().hostPort;
  options.config.region = "home";
  options.config.limits.maxClients = 64;
  options.log = [](const std::string& line) {
    std::lock_guard lock(S().hostLogMutex);
    // Bounds the queue if the main thread stops draining it: with 1000 lines waiting, newer ones
    // are dropped.
    if (S().hostLog.size() < 1000) S().hostLog.push_back(line);
  };
  S().hosted = net::ServerThread::Start(options, error);
  if (!S().hosted) return false;
  // The port is read back from the server because a requested port of 0 means any free one.
  Log::Debug("hosting the online service on port " + std::to_string(S().hosted->port()));
  // Friends on the same network find this game without typing an address; without the
  // discovery port (another game has it) hosting goes on and they type it.
  std::string why;
  S().discovery = net::DiscoveryResponder::Open("", S().discoveryPort, &why);
  if (!S().discovery) Log::Notice("hosting: not answering LAN discovery: " + why);
  return true;
}

void OnlineService::SetDiscoveryPort(std::uint16_t port) { S().discoveryPort = port; }
std::uint16_t OnlineService::discoveryPort() { return S().discoveryPort; }
std::uint16_t OnlineService::answeringDiscoveryOn() { return S().discovery ? S().discovery->port() : 0; }

void OnlineService::StopHosting() {
  // The answerer goes before the server it advertises, and the log is drained last so that lines
  // queued while the server was ending are printed too.
  S().discovery.reset();
  S().hosted.reset();
  DrainHostLog();
}

bool OnlineService::hosting() { return S().hosted != nullptr; }
std::uint16_t OnlineService::hostedPort() { return S().hosted ? S().hosted->port() : 0; }

std::string OnlineService::LanAddress() {
  ifaddrs* list = nullptr;
  // An empty result means either that the interfaces could not be read or that no IPv4 address
  // besides loopback was found.
  if (getifaddrs(&list) != 0) return {};
  std::string found;
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    // An interface can be listed without an address, so the null test has to come before the
    // family is read.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;  // loopback
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
  }
  freeifaddrs(list);
  return found;
}

void OnlineService::SetOpenLobbyOnMenu(bool open) { S().openLobbyOnMenu = open; }

// Reading also clears the flag, so one request opens the lobby once and later menus open as usual.
bool OnlineService::TakeOpenLobbyOnMenu() { return std::exchange(S().openLobbyOnMenu, false); }

void OnlineService::Reset() {
  S().openLobbyOnMenu = false;
  // The client hangs up before the hosted server stops, as it may be connected to that very
  // server. The command line server and both port settings survive a reset.
  if (S().client) S().client->Disconnect();
  S().client.reset();
  StopHosting();
  S().target.reset();
}

OnlinePump::OnlinePump() {
  net::SetNetLogSink([](net::NetLogLevel level, const std::string& line) {
    if (level == net::NetLogLevel::Error)
      Log::Error(line);
    else
      Log::Debug(line);
  });
  OnlineService::Client().SetSceneLoader([](int buildIndex) { SceneManager::LoadScene(buildIndex); });
  OnlineService::Client().AddListener(&online::SharedMatchInbox());
  // The link is set before the offer starts listening, and the destructor clears it only after the
  // offer has stopped, so no event finds the offer without one.
  online::SharedRejoinOffer().link = &ServiceMatchLink();
  OnlineService::Client().AddListener(&online::SharedRejoinOffer());
}

// Undoes the constructor's steps in reverse order, because the client and the shared listeners are
// not owned by the pump and can outlive it.
OnlinePump::~OnlinePump() {
  OnlineService::Client().RemoveListener(&online::SharedRejoinOffer());
  online::SharedRejoinOffer().link = nullptr;
  OnlineService::Client().RemoveListener(&online::SharedMatchInbox());
  OnlineService::Client().SetSceneLoader(nullptr);
  net::SetNetLogSink(nullptr);
}

void OnlinePump::PollEvents() {
  OnlineService::Client().Service();
  // Discovery is answered only while a server is there to supply the port and room count that go
  // into the answer.
  if (S().discovery && S().hosted) {
    using namespace std::chrono;
    // Seconds on the steady clock, which does not jump when the system time is changed.
    const double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    S().discovery->Poll(now, net::LocalDiscoveryAnswer(S().hosted->port(), S().hosted->roomCount()));
  }
  DrainHostLog();
}

}  // namespace rp
