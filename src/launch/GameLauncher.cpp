#include "launch/GameLauncher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <random>

#include "launch/HeadlessMatch.h"
#include "launch/HeadlessOnline.h"
#include "launch/HeadlessReplay.h"
#include "launch/ReplayViewer.h"
#include "launch/HeadlessMenu.h"
#include "launch/HeadlessTraining.h"
#include "launch/LiveMatchStats.h"
#include "menus/MainMenu.h"
#include "online/OnlineService.h"
#include "progression/SaveSystem.h"
#include "presentation/InstantReplay.h"
#include "replay/LiveTape.h"
#include "replay/RecordingLink.h"
#include "replay/ReplayedLink.h"
#include "onlinematch/OnlineMatch.h"
#include "online/ServiceMatchLink.h"
#include "replay/Resimulation.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplayStore.h"
#include "scoring/Points.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAudio.h"
#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/core/QuitSignals.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/DeviceInput.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowFit.h"
#include "platform/store/StorePaths.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MenuScene.h"
#include "scenes/TrainingScene.h"
#include "scenes/OnlineMatchScene.h"
#include "scenes/OnlineScreens.h"
#include "scenes/ReplayScene.h"
#include "scenes/SinglesMatchScene.h"
#include "setup/MatchConfig.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp {
namespace {

const char* StrengthName(int difficulty) {
  static const char* const kNames[] = {"Easy", "Medium", "Hard", "Very hard", "Unbeatable"};
  return difficulty >= 0 && difficulty <= 4 ? kNames[difficulty] : "Secret";
}

// What the kept replay of a match started now says of it.
Replay LiveMatchReplay(const LaunchOptions& o) {
  const MatchConfig match = CurrentMatchConfig();
  Replay r = NewReplay(match.doubles ? ReplayKind::Doubles : ReplayKind::Singles);
  r.seed = o.seed;
  r.difficulty = std::clamp(match.difficulty, 0, 6);
  r.points = std::clamp(match.pointsToWin, 0, 21);
  r.games = std::clamp(match.gamesToWin, 0, 3);
  r.autopilot = o.autopilot;
  const std::string person = o.autopilot ? "Autopilot" : "You";
  if (match.doubles)
    r.players = "Doubles";
  else if (!match.blueIsComputer)
    r.players = person + " vs Friend";
  else
    r.players = person + " vs Computer (" + StrengthName(match.difficulty) + ")";
  return r;
}

void ApplyMatchChoice(const LaunchOptions& o) {
  if (o.match == MatchKind::Doubles)
    ChooseDoublesMode(o.doublesMode, o.difficulty);
  else
    PlayGameAtStrength(o.difficulty);
  // Written after the mode action, so the command line's numbers stand whatever that action sets.
  PointsStatics::pointsToWin = o.points;
  PointsStatics::gamesToWin = o.games;
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes, const LaunchOptions& options) {
  MenuSceneOptions menu;
  menu.phone = options.phone;
  scenes.Register(MainMenu::kMenuScene, "menu", [menu](Scene& s) { BuildMenuScene(s, menu); });
  TrainingSceneOptions training;
  training.autopilot = options.autopilot;
  training.autopilotSeed = options.seed * 7919u + 1u;
  scenes.Register(MainMenu::kTrainingScene, "training", [training](Scene& s) { BuildTrainingScene(s, training); });
  SinglesMatchOptions singles;
  singles.autopilot = options.autopilot;
  singles.autopilotSeed = options.seed * 7919u + 1u;
  DoublesMatchOptions doubles;
  doubles.autopilot = singles.autopilot;
  doubles.autopilotSeed = singles.autopilotSeed;
  doubles.seatStandIns = !options.autopilot;
  // One match scene: the mode the menu wrote decides which players it holds. It is recorded
  // from the first frame on (the kept replays, the instant replay), and the figures for STATS
  // on the result panel are gathered as the match goes. Its re-simulation builds it again
  // with the same registration, without what only the live match has.
  scenes.Register(MainMenu::kMatchScene, "match", [singles, doubles, options](Scene& s) {
    const bool again = Resimulation::running;
    InputSystem* input = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr;
    std::shared_ptr<LiveTape> tape;
    if (!again && input && !input->playingBack()) tape = LiveTape::Begin(*input, LiveMatchReplay(options));
    SinglesMatchOptions singlesHere = singles;
    DoublesMatchOptions doublesHere = doubles;
    if (again) {
      // The recorded input already holds what the autopilot pressed; the career was saved once.
      singlesHere.autopilot = doublesHere.autopilot = false;
      singlesHere.matchEnd = doublesHere.matchEnd = MatchEndKind::Nothing;
    }
    if (CurrentMatchConfig().doubles) {
      const DoublesMatch match = BuildDoublesMatchScene(s, doublesHere);
      if (!again) GatherLiveStats(s, match);
    } else {
      const SinglesMatch match = BuildSinglesMatchScene(s, singlesHere);
      if (!again) GatherLiveStats(s, match);
    }
    Points* points = s.FindComponent<Points>();
    if (!tape || !points) return;
    LiveTape::Attach(tape, s, *points, s.FindAny("Shuttle"));
    AddInstantReplay(s, tape, [options](SceneManager& m) { RegisterGameScenes(m, options); }, MainMenu::kMatchScene);
  });
  OnlineMatchOptions online;
  online.autopilot = options.autopilot;
  online.autopilotSeed = singles.autopilotSeed;
  // The online match is recorded as this device saw it: its input and frame clock, and what
  // the room told it through a recording link, kept when won or left.
  scenes.Register(kOnlineMatchScene, "online match", [online, autopilot = options.autopilot, seed = options.seed](Scene& s) {
    InputSystem* input = Engine::Current() ? Engine::Current()->GetSubsystem<InputSystem>() : nullptr;
    if (!input || input->playingBack()) return (void)BuildOnlineMatchScene(s, online);
    auto link = std::make_shared<RecordingLink>(ServiceMatchLink(), [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    });
    s.CreateObject("RoomTape").AddComponent<TapedLinkHolder>().link = link;
    RoomTapePump::current = link;
    Replay metadata = NewReplay(ReplayKind::Online);
    metadata.seed = seed;
    metadata.autopilot = autopilot;
    metadata.players = OnlineReplayPlayers(autopilot ? "Autopilot" : "You", *link);
    std::shared_ptr<LiveTape> tape = LiveTape::Begin(*input, metadata);
    tape->RecordRoom(link);
    OnlineMatchOptions here = online;
    here.link = link.get();
    here.clock = [l = link.get()] { return l->Seconds(); };
    const OnlineMatchScene built = BuildOnlineMatchScene(s, here);
    if (!built.points) return;
    LiveTape::Attach(tape, s, *built.points, s.FindAny("Shuttle"));
    // REPLAY between rallies films the last one from the match so far, played again on a
    // stand-in for the network; the match plays on meanwhile.
    std::weak_ptr<LiveTape> soFar = tape;
    AddInstantReplay(
        s, tape,
        [soFar, looks = online.looks](SceneManager& m) {
          m.Register(kOnlineMatchScene, "online match", [soFar, looks](Scene& again) {
            const std::shared_ptr<LiveTape> t = soFar.lock();
            const Replay replay = t ? t->SoFar() : Replay{};
            std::optional<RoomPlayback> room = RoomPlayback::Decode(replay.room, replay.frames);
            auto stand = std::make_shared<ReplayedLink>(room ? std::move(*room) : RoomPlayback{});
            again.CreateObject("RoomTape").AddComponent<TapedLinkHolder>().link = stand;
            RoomTapePump::current = stand;
            OnlineMatchOptions o;
            o.looks = looks;
            o.hud = false;
            o.link = stand.get();
            o.clock = [l = stand.get()] { return l->Seconds(); };
            o.keepsSeat = false;
            if (online::OnlineMatch* played = BuildOnlineMatchScene(again, o).match) played->leaveOnEnd = false;
          });
        },
        kOnlineMatchScene)
        .PlayOn();
  });
  RegisterReplayScene(scenes, options.phone);
}

bool AddSubsystems(Engine& engine, const LaunchOptions& options) {
  engine.AddSubsystem(std::make_unique<OnlinePump>());
  engine.AddSubsystem(std::make_unique<RoomTapePump>());  // an online match's recording or stand-in
  if (!options.server.empty()) OnlineService::SetCommandLineServer(net::ParseServerAddress(options.server));
  EventPump* pump = nullptr;
  if (!options.headless) {
    pump = &engine.AddSubsystem(std::make_unique<EventPump>());
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    // A phone-shaped landscape window unless the command line chose a size.
    if (options.phone && !options.windowGiven) window.fitAspect = kPhoneAspect;
    window.offscreen = !options.screenshotPath.empty();
    if (!Window::Open(window)) return false;
  }
  auto& input = engine.AddSubsystem(std::make_unique<InputSystem>());
  input.LoadBindings(DataPath("input.toml"), StorePaths::configDir() / "input.toml");
  if (pump) {
    pump->Connect(input);
    GamepadsOf(input).StartControllers();
  }
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.AddSubsystem(OpenAudio(options.headless));
  engine.AddSubsystem(std::make_unique<UiSystem>());
  auto& renderer = engine.AddSubsystem(Renderer::Create());
  if (!options.screenshotPath.empty()) renderer.RequestScreenshot(options.screenshotPath, int(options.frames));
  return true;
}

// A drill is tested before a match, so it wins when both are asked for; with neither, the menu
// opens.
void StartFirstScene(Engine& engine, const LaunchOptions& options) {
  // A phone from the first frame, also when the menu (and its device switch) is skipped.
  if (options.phone) SinglePlayerCameraStatics::isMobile = true;
  if (options.training != TrainingKind::None) {
    // Starting past the menu would also skip its restore, so it is done here.
    RestoreSettingsAndProgression();
    // The menu's own actions, so the drill starts exactly as from the training screen.
    TrainingSStatics::trainingType = options.training == TrainingKind::Footwork ? "move" : "racquet";
    CoachStatics::enabledClears = options.feedClears;
    CoachStatics::enabledSmashes = options.feedSmashes;
    CoachStatics::enabledDrops = options.feedDrops;
    engine.LoadSceneNow(MainMenu::kTrainingScene);
    return;
  }
  if (options.match != MatchKind::None) {
    RestoreSettingsAndProgression();
    // After the restore, so the command line's choice is the last one written.
    ApplyMatchChoice(options);
    engine.LoadSceneNow(MainMenu::kMatchScene);
    return;
  }
  engine.LoadSceneNow(MainMenu::kMenuScene);
}

namespace {

// Everything a run does once its log is open.
int RunWithLog(const LaunchOptions& options) {
  // Without --seed: the clock mixed with the system's entropy, so two copies started in the
  // same second (two players on one computer) still draw different things, such as their
  // first online names.
  const std::uint64_t seed = options.seedGiven ? options.seed
                                               : (static_cast<std::uint64_t>(std::time(nullptr)) << 32) ^
                                                     std::random_device{}();
  if (options.headless && options.online != OnlineRole::None) {
    if (!options.autopilot) Log::Warning("a headless online match needs --autopilot to play it; adding it");
    OnlineRunOptions online;
    online.role = options.online;
    online.server = options.server;
    online.room = options.room.empty() ? std::string(kDefaultOnlineRoom) : options.room;
    online.seed = seed;
    online.pace = options.pace;
    return RunHeadlessOnlineMatch(online);
  }
  if (!options.headless && !options.replayPath.empty()) return RunWindowedReplay(options);
  if (options.headless && !options.replayPath.empty()) return RunHeadlessReplay(options.replayPath, std::cout, std::cerr, options.statsJsonPath);
  if (options.headless && options.menu && options.match == MatchKind::None)
    return RunHeadlessMenu(options, seed, std::cout);
  // Headless without a match is the engine demonstration: a ball, a floor and a gate.
  if (options.demo || (options.headless && options.match == MatchKind::None && options.training == TrainingKind::None))
    return RunHeadlessDemo(options.frames ? int(options.frames) : 600, seed);
  if (options.headless && options.training != TrainingKind::None) {
    if (!options.autopilot) Log::Warning("a headless drill needs --autopilot to play it; adding it");
    DrillOptions drill;
    drill.drill = options.training == TrainingKind::Footwork ? DrillKind::Footwork : DrillKind::Racquet;
    drill.feeds = options.feeds;
    drill.clears = options.feedClears;
    drill.smashes = options.feedSmashes;
    drill.drops = options.feedDrops;
    drill.seed = seed;
    Replay replay = NewDrillReplay(drill);
    drill.recordInto = &replay;
    const int status = RunHeadlessDrill(drill);
    replay.result = status == 0 ? "finished" : "given up";
    KeepReplay(replay);
    return status;
  }
  if (options.headless && options.match != MatchKind::None) {
    // Nobody can press a key in a headless run: without the autopilot the match would wait
    // for its first serve for ever.
    if (!options.autopilot) Log::Warning("a headless match needs --autopilot to play it; adding it");
    // The menu's restore first, so the experience of this match adds to the saved career.
    RestoreSettingsAndProgression();
    MatchOptions match;
    match.doubles = options.match == MatchKind::Doubles;
    match.doublesMode = options.doublesMode;
    match.difficulty = options.difficulty;
    match.points = options.points;
    match.games = options.games;
    match.seed = seed;
    match.keepCareer = true;
    match.autopilotSkill = options.autopilotSkill;
    match.statsJsonPath = options.statsJsonPath;
    Replay replay = NewMatchReplay(match);
    match.recordInto = &replay;
    MatchSummary summary;
    const int status = RunHeadlessMatch(match, &summary);
    if (summary.stoppedBySignal == 0) {
      replay.result = summary.finished ? MatchResultText(summary.redWon, summary.gameScores) : "given up";
      KeepReplay(replay);
    }
    return status;
  }

  EngineOptions engineOptions;
  engineOptions.headless = options.headless;
  engineOptions.seed = seed;
  Engine engine(engineOptions);
  if (!AddSubsystems(engine, options)) {
    std::fprintf(stderr, "%s\n", Window::FailureMessage().c_str());
    return 1;
  }
  RegisterGameScenes(engine.scenes(), options);
  StartFirstScene(engine, options);
  engine.Run(options.screenshotPath.empty() ? options.frames : 0);
  engine.NotifyQuit();
  OnlineService::Reset();
  // The player's latest progress is not on disk: a script or launcher must hear it.
  if (Application::exitCode == 0 && SaveSystem::LastSaveFailed()) return kExitProgressNotSaved;
  return Application::exitCode;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  InstallQuitSignalHandlers();
  Log::SetVerbose(options.verbose);
  if (!options.configDir.empty() || !options.dataDir.empty()) StorePaths::Set(options.configDir, options.dataDir);
  LogFile::Open(StorePaths::stateDir() / "rallypoint.log");
  Log::Debug("game data from " + DataRoot().string());
  const int exitCode = RunWithLog(options);
  // Whatever went wrong is told on the terminal as it happens; the log holds the details.
  const bool troubled = Log::Contains("", LogLevel::Warning) || (exitCode != 0 && exitCode != 128 + 2 && exitCode != 128 + 15);
  if (troubled && !LogFile::Path().empty()) std::fprintf(stderr, "The log is %s\n", LogFile::Path().c_str());
  LogFile::Close();
  return exitCode;
}

}  // namespace rp
