/*
 * Plays a kept replay in a window as one straight run. The file is read and checked before an
 * engine exists, so an unusable replay never opens a window. The engine then lives in its own
 * block, and the watching state is ended only after that block has torn it down.
 */
#include "launch/ReplayViewer.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "launch/GameLauncher.h"
#include "launch/HeadlessMatch.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Window.h"
#include "replay/ReplayStore.h"
#include "scenes/ReplayScene.h"

namespace rp {
namespace {

int Refuse(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "rallypoint: cannot play the replay %s: %s\n", file.c_str(), why.c_str());
  return kExitReplayUnusable;
}

}  // namespace

int RunWindowedReplay(const LaunchOptions& options) {
  std::string why;
  const std::optional<Replay> replay = ReadReplayFile(options.replayPath, &why);
  if (!replay) return Refuse(options.replayPath, why);
  if (const auto reason = ReplayUnwatchable(*replay)) return Refuse(options.replayPath, *reason);

  EngineOptions engineOptions;
  engineOptions.headless = false;
  // The recorded seed has to be in the options before the engine is built from them.
  engineOptions.seed = replay->seed;
  int status = 0;
  {
    Engine engine(engineOptions);
    if (!AddSubsystems(engine, options)) {
      std::fprintf(stderr, "%s\n", Window::FailureMessage().c_str());
      return 1;
    }
    LaunchOptions viewing = options;
    // The recorded input drives the players, so autopilot is switched off in a copy, leaving the
    // caller's options unchanged.
    viewing.autopilot = false;
    RegisterGameScenes(engine.scenes(), viewing);
    std::cout << "replay of " << ReplayKindName(replay->kind) << ": " << replay->players << "\n";
    // The game's own values come back when the replay is over (its scene ends), so nothing of
    // the recorded career or settings can reach a save.
    BeginWatching(*replay, options.replayPath, false);
    engine.LoadSceneNow(kReplayScene);
    engine.Run(options.frames);
    engine.NotifyQuit();
    // Read after the quit notice, so an exit code set by a quit handler is still returned.
    status = Application::exitCode;
  }
  EndWatching();
  return status;
}

}  // namespace rp
