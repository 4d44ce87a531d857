#include "launch/GameLauncher.h"

#include <cstdio>
#include <ctime>

#include "launch/QuitSignals.h"
#include "players/HeadlessMatch.h"
#include "players/SinglesMatchScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/DataPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventPump.h"
#include "platform/input/GamepadInput.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/StorePaths.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DemoScene.h"
#include "scenes/MenuScene.h"
#include "setup/MainMenu.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"

namespace rp {
namespace {

void ApplyMatchChoice(const LaunchOptions& o) {
  switch (o.difficulty) {
    case 0: PlayGameEasy(); break;
    case 1: PlayGameMedium(); break;
    case 2: PlayGameHard(); break;
    case 3: PlayGameVeryHard(); break;
    case 4: PlayGameUnbeatable(); break;
    default: PlayGameSecret(); break;
  }
  PointsStatics::pointsToWin = o.points;
  PointsStatics::gamesToWin = o.games;
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes, const LaunchOptions& options) {
  MenuSceneOptions menu;
  menu.phone = options.phone;
  scenes.Register(MainMenu::kMenuScene, "menu", [menu](Scene& s) { BuildMenuScene(s, menu); });
  SinglesMatchOptions match;
  match.autopilot = options.autopilot;
  match.autopilotSeed = options.seed * 7919u + 1u;
  scenes.Register(MainMenu::kMatchScene, "match", [match](Scene& s) { BuildSinglesMatchScene(s, match); });
}

bool AddSubsystems(Engine& engine, const LaunchOptions& options) {
  engine.AddSubsystem(std::make_unique<QuitSignalWatcher>());
  EventPump* pump = nullptr;
  if (!options.headless) {
    pump = &engine.AddSubsystem(std::make_unique<EventPump>());
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.offscreen = !options.screenshotPath.empty();
    if (!Window::Open(window)) return false;
  }
  auto& input = engine.AddSubsystem(std::make_unique<InputSystem>(pump));
  input.LoadBindings(DataPath("input.toml"), StorePaths::configDir() / "input.toml");
  if (!options.headless) input.gamepads().StartControllers();
  engine.AddSubsystem(std::make_unique<PhysicsWorld>());
  engine.AddSubsystem(AudioSystem::Create(options.headless));
  engine.AddSubsystem(std::make_unique<UiSystem>());
  auto& renderer = engine.AddSubsystem(Renderer::Create());
  if (!options.screenshotPath.empty()) renderer.RequestScreenshot(options.screenshotPath, int(options.frames));
  return true;
}

void StartFirstScene(Engine& engine, const LaunchOptions& options) {
  if (options.match == MatchKind::Singles) {
    RestoreSettingsAndProgression();
    ApplyMatchChoice(options);
    engine.LoadSceneNow(MainMenu::kMatchScene);
    return;
  }
  if (options.match == MatchKind::Doubles) Log::Error("doubles is not playable yet; starting at the main menu");
  engine.LoadSceneNow(MainMenu::kMenuScene);
}

int RunGame(const LaunchOptions& options) {
  InstallQuitSignalHandlers();
  Log::SetVerbose(options.verbose);
  if (!options.configDir.empty() || !options.dataDir.empty()) StorePaths::Set(options.configDir, options.dataDir);

  const std::uint64_t seed = options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::time(nullptr));
  // Headless without a match is the engine demonstration: a ball, a floor and a gate.
  if (options.demo || (options.headless && options.match == MatchKind::None))
    return RunHeadlessDemo(options.frames ? int(options.frames) : 600, seed);
  if (options.headless && options.match == MatchKind::Singles && options.autopilot) {
    // The menu's restore first, so the experience of this match adds to the saved career.
    RestoreSettingsAndProgression();
    MatchOptions match;
    match.difficulty = options.difficulty;
    match.points = options.points;
    match.games = options.games;
    match.seed = seed;
    match.keepCareer = true;
    return RunHeadlessMatch(match);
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
  return Application::exitCode;
}

}  // namespace rp
