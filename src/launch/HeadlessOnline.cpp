#include "launch/HeadlessOnline.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include <unistd.h>

#include "launch/HeadlessMatch.h"
#include "launch/OnlineMatchLines.h"
#include "online/ServiceMatchLink.h"
#include "online/NetworkController.h"
#include "online/OnlineService.h"
#include "onlinematch/OnlineMatch.h"
#include "onlinematch/RejoinOffer.h"
#include "platform/core/Application.h"
#include "launch/HeadlessEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/net/NetAddress.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"
#include "platform/input/InputSystem.h"
#include "replay/RecordingLink.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayStore.h"
#include "scoring/Points.h"

namespace rp {
namespace {

// What the rooms client told us while we wait.
struct Heard : net::NetListener {
  bool connected = false;
  bool joined = false;
  std::string failure;  // connection, room creation or joining
  bool retryJoin = false;  // the room does not exist yet (or holds our seat and opens soon)
  bool seated = false;     // we hold a seat in the room from a match we dropped out of
  void OnConnectedToMaster() override { connected = true; }
  void OnConnectionFailed(const std::string& message) override { failure = message; }
  void OnCreateRoomFailed(net::RoomFailure, const std::string& message) override { failure = message; }
  void OnJoinRoomFailed(net::RoomFailure code, const std::string& message) override {
    if (code == net::RoomFailure::NotFound || (seated && code == net::RoomFailure::Closed))
      retryJoin = true;
    else
      failure = message;
  }
  void OnJoinedRoom() override { joined = true; }
};

class Run {
 public:
  explicit Run(const OnlineRunOptions& o) : o_(o), out_(o.out ? *o.out : std::cout) {}

  int Play() {
    const auto address = net::ParseServerAddress(o_.server);
    if (!address) return Fail("--server \"" + o_.server + "\" is not HOST:PORT");
    Engine engine(HeadlessEngineOptions(o_.seed));
    engine.AddSubsystem(std::make_unique<OnlinePump>());
    engine.AddSubsystem(std::make_unique<RoomTapePump>());
    AddHeadlessCourtSubsystems(engine);
    engine.scenes().Register(0, "waiting", [](Scene& s) { s.CreateObject("Waiting"); });
    OnlineMatchOptions sceneOptions;
    sceneOptions.autopilot = true;
    sceneOptions.autopilotSeed = o_.seed * 7919u + 1u;
    sceneOptions.looks = false;
    sceneOptions.hud = false;
    engine.scenes().Register(kOnlineMatchScene, "online match",
                             [this, sceneOptions](Scene& s) { BuildRecordedMatch(s, sceneOptions); });
    engine.LoadSceneNow(0);
    engine_ = &engine;
    online::SharedRejoinOffer().matchScene = kOnlineMatchScene;

    net::NetClient& client = OnlineService::Client();
    Heard heard;
    client.AddListener(&heard);
    const int status = Meet(client, heard, *address);
    const int result = status != 0 ? status : PlayMatch(engine, client);
    client.RemoveListener(&heard);
    RoomTapePump::current.reset();
    client.LeaveRoom();
    for (int i = 0; i < 10; ++i) {  // lets the leave reach the server
      client.Service();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    OnlineService::Reset();
    NetworkController::networkMode = false;
    return result;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr double kMaxCatchUp = 0.25;  // wall seconds

  // The match scene, recorded from its first frame: this device's input and frame clock,
  // and through the recording link what the room tells it and the clock it reads.
  void BuildRecordedMatch(Scene& scene, OnlineMatchOptions options) {
    InputSystem* input = engine_ ? engine_->GetSubsystem<InputSystem>() : nullptr;
    if (!input) return (void)BuildOnlineMatchScene(scene, options);
    replay_ = NewReplay(ReplayKind::Online);
    replay_.seed = o_.seed;
    replay_.autopilot = true;
    recording_ = BeginRecording(*input, replay_);
    link_ = std::make_shared<RecordingLink>(ServiceMatchLink(), [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    });
    RoomTapePump::current = link_;
    options.link = link_.get();
    options.clock = [link = link_.get()] { return link->Seconds(); };
    replay_.players = OnlineReplayPlayers("Autopilot", *link_);
    BuildOnlineMatchScene(scene, options);
  }

  // Keeps the match among the kept replays, as far as it was played.
  void KeepRecordedMatch(const online::OnlineMatch& match, const OnlineMatchLines& lines) {
    if (!recording_ || !link_) return;
    FinishRecording(*recording_, replay_);
    replay_.room = link_->Finish(replay_.frames);
    replay_.result = match.matchWon() ? lines.ResultText() : match.endedEarly() ? "ended early" : "given up";
    KeepReplay(replay_);
    recording_.reset();
  }

  int Fail(const std::string& why) {
    out_ << "online match not played: " << why << "\n";
    out_.flush();
    return kExitOnlineFailed;
  }

  // Runs frames (paced to the wall clock) until `done` holds; false after `seconds`.
  template <class Done>
  bool Until(Done done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the quit request and the deadline, so one that already holds
    // succeeds even when the time is up.
    while (!done()) {
      if (Application::quitRequested || Clock::now() > until) return false;
      Frame();
    }
    return true;
  }

  void Frame() {
    engine_->RunFrame();
    if (match_ && match_->paused()) {
      // Game time stands still while a device is away: wait for it in wall time.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      RestartPace();
      return;
    }
    // Simulated time may run kPace times the wall clock, and no faster; a process that was
    // held up (stopped, swapped out) does not race to catch up more than a moment.
    const double wall = std::chrono::duration<double>(Clock::now() - paceFrom_).count();
    const double ahead = (Time::time - paceTime_) / o_.pace - wall;
    if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    if (ahead < -kMaxCatchUp) RestartPace();
  }

  // Moves the starting point of both clocks to now, so that time lost earlier, such as in loading
  // a scene, is not made up by a burst of fast frames.
  void RestartPace() {
    paceFrom_ = Clock::now();
    paceTime_ = Time::time;
  }

  int Meet(net::NetClient& client, Heard& heard, const net::ServerAddress& address) {
    RestartPace();
    client.automaticallySyncScene = true;
    client.SetLocalName((o_.role == OnlineRole::Host ? "Host " : "Guest ") + std::to_string(getpid() % 10000));
    OnlineService::SetTarget(address);  // where a dropped connection is made again
    heard.seated = online::RejoinOffer::SeatFor(o_.room).has_value();
    client.Connect(address.host, address.port);
    if (!Until([&] { return heard.connected || !heard.failure.empty(); }, o_.maxWaitSeconds) || !heard.connected)
      return Fail(heard.failure.empty() ? "no answer from " + address.Text() : heard.failure);
    // A host whose game was started again mid-match takes back the referee's seat in its
    // room (the other device holds it open) rather than making a new one.
    bool host = o_.role == OnlineRole::Host;
    if (host && online::RejoinOffer::RefereeSeatFor(o_.room)) {
      if (const int status = JoinRoom(client, heard, online::OnlineMatch::kRejoinLimit); status == 0) {
        out_ << "joined room " << o_.room << "; taking back the referee's seat\n";
        out_.flush();
        host = false;
      } else {
        out_ << "the room of our referee's seat is gone; making it afresh\n";
        heard.failure.clear();
        heard.seated = false;
      }
    }
    if (host) {
      net::RoomOptions room;
      room.maxPlayers = 4;  // two players; the others watch
      client.CreateRoom(o_.room, room);
      if (!Until([&] { return heard.joined || !heard.failure.empty(); }, o_.maxWaitSeconds) || !heard.joined)
        return Fail(heard.failure.empty() ? "the room was not made" : heard.failure);
      out_ << "room " << o_.room << " made; waiting for a second player\n";
      out_.flush();
      if (!Until([&] { return client.PlayerList().size() >= 2; }, o_.maxWaitSeconds))
        return Fail("nobody joined room " + o_.room);
      client.SetRoomOpen(false);
      client.LoadLevel(kOnlineMatchScene);
    } else if (o_.role == OnlineRole::Join) {
      if (const int status = JoinRoom(client, heard, o_.maxWaitSeconds); status != 0) return status;
      out_ << "joined room " << o_.room << "; waiting for the match\n";
      out_.flush();
    }
    if (!Until([&] { return engine_->scenes().activeIndex() == kOnlineMatchScene || !heard.failure.empty(); },
               o_.maxWaitSeconds) ||
        engine_->scenes().activeIndex() != kOnlineMatchScene)
      return Fail(heard.failure.empty() ? "the match never started" : heard.failure);
    return 0;
  }

  // Joins the room, asking again while it does not exist yet (or, holding a seat there, while
  // it is closed) for up to `seconds`.
  int JoinRoom(net::NetClient& client, Heard& heard, double seconds) {
    const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
    while (!heard.joined) {
      heard.retryJoin = false;
      client.JoinRoom(o_.room);
      if (!Until([&] { return heard.joined || heard.retryJoin || !heard.failure.empty(); }, o_.maxWaitSeconds))
        return Fail("no answer to joining room " + o_.room);
      if (!heard.failure.empty()) return Fail("could not join room " + o_.room + ": " + heard.failure);
      if (heard.joined) break;
      if (Clock::now() > giveUp) return Fail("room " + o_.room + " never appeared");
      Until([] { return false; }, 0.25);  // the host may not have made it yet
    }
    return 0;
  }

  int PlayMatch(Engine& engine, net::NetClient& client) {
    Scene& scene = *engine.scenes().active();
    auto* match = scene.FindComponent<online::OnlineMatch>();
    auto* points = scene.FindComponent<Points>();
    if (!match || !points) return Fail("the match scene has no online match");
    match->leaveOnEnd = false;
    match_ = match;
    RestartPace();
    const net::TrafficCounters before = client.traffic();
    const auto playFrom = Clock::now();
    OnlineMatchLines lines(*match, *points, out_);
    const bool played = Until([&] { return match->matchWon() || match->endedEarly(); }, o_.maxMatchSeconds);
    lines.Detach();
    match_ = nullptr;
    const double seconds = std::chrono::duration<double>(Clock::now() - playFrom).count();
    if (!Application::quitRequested) KeepRecordedMatch(*match, lines);
    PrintTraffic(client.traffic(), before, seconds);
    if (match->matchWon()) {
      lines.PrintResult();
      // The final point must reach the others before this device leaves the room.
      Until([] { return false; }, 0.5);
      return 0;
    }
    if (match->endedEarly()) {
      out_ << "match ended early: " << match->endMessage() << "\n";
      out_.flush();
      return kExitOpponentGone;
    }
    if (!played && Application::quitRequested && QuitSignalReceived() != 0) {
      out_ << "match stopped by signal " << QuitSignalReceived() << "\n";
      return ExitStatusForSignal(QuitSignalReceived());
    }
    out_ << "match given up after " << o_.maxMatchSeconds << " s without a result\n";
    return kExitMatchGivenUp;
  }

  // This device's traffic during the match, per wall second: message bytes and the
  // transport's datagram bytes.
  void PrintTraffic(const net::TrafficCounters& now, const net::TrafficCounters& before, double seconds) {
    // Avoids dividing by zero when the match ended at once.
    const double s = seconds > 0.0 ? seconds : 1.0;
    const auto rate = [s](std::uint64_t later, std::uint64_t earlier) {
      // Adding a half rounds to the nearest whole number: 1001 bytes in 2 s give 501. The counters
      // are unsigned, so the later one must come first.
      return static_cast<long long>(static_cast<double>(later - earlier) / s + 0.5);
    };
    out_ << "traffic over " << static_cast<long long>(seconds + 0.5) << " s: sent " << rate(now.bytesSent, before.bytesSent)
         << " B/s, received " << rate(now.bytesReceived, before.bytesReceived) << " B/s (datagrams "
         << rate(now.wireBytesSent, before.wireBytesSent) << " / " << rate(now.wireBytesReceived, before.wireBytesReceived)
         << " B/s)\n";
  }

  const OnlineRunOptions& o_;
  std::ostream& out_;
  Engine* engine_ = nullptr;
  const online::OnlineMatch* match_ = nullptr;
  Replay replay_;
  std::optional<ReplayRecording> recording_;
  std::shared_ptr<RecordingLink> link_;
  Clock::time_point paceFrom_ = Clock::now();
  double paceTime_ = 0.0;
};

}  // namespace

int RunHeadlessOnlineMatch(const OnlineRunOptions& options) { return Run(options).Play(); }

}  // namespace rp
