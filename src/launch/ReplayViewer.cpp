#include "launch/ReplayViewer.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "launch/GameLauncher.h"
#include "launch/HeadlessMatch.h"
#include "launch/HeadlessReplay.h"
#include "launch/ShotTally.h"
#include "menus/MainMenu.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "players/BotMovement.h"
#include "players/CourtPlayerCore.h"
#include "players/PlayerMovement.h"
#include "players/doubles/DoublesPlayerCore.h"
#include "replay/RegisterSnapshot.h"
#include "replay/ReplayCompatibility.h"
#include "replay/ReplaySession.h"
#include "replay/ReplayStore.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MatchScene.h"
#include "scenes/SinglesMatchScene.h"
#include "scenes/TrainingScene.h"
#include "scoring/Points.h"
#include "setup/Register.h"

namespace rp {
namespace {

int Refuse(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "rallypoint: cannot play the replay %s: %s\n", file.c_str(), why.c_str());
  return kExitReplayUnusable;
}

// "REPLAY" in the top left corner, clear of the score and the messages.
void AddReplayBanner(Scene& scene) {
  Object& canvas = ui::CreateCanvas(scene, "ReplayCanvas", 50);
  ui::CreateText(scene, canvas, "ReplayLabel", UiPlace::At({0.0f, 1.0f}, {28.0f, -20.0f}, {300.0f, 70.0f}), "REPLAY",
                 56.0f, FontStyle::Bold, TextAlignment::MiddleLeft);
}

}  // namespace

int RunWindowedReplay(const LaunchOptions& options) {
  std::string why;
  const std::optional<Replay> replay = ReadReplayFile(options.replayPath, &why);
  if (!replay) return Refuse(options.replayPath, why);
  if (const auto mismatch = ReplayMismatch(*replay)) return Refuse(options.replayPath, *mismatch);
  if (replay->kind == ReplayKind::Online) return Refuse(options.replayPath, "online replays cannot be watched yet");
  // The game's own values come back when the replay is over, so nothing of the recorded
  // career or settings can reach a save.
  const RegisterSnapshot own = CaptureRegister();
  if (!RestoreReplayStartValues(*replay, &why)) return Refuse(options.replayPath, why);

  EngineOptions engineOptions;
  engineOptions.headless = false;
  engineOptions.fixedClock = true;
  engineOptions.seed = replay->seed;
  int status = 0;
  {
    Engine engine(engineOptions);
    if (!AddSubsystems(engine, options)) {
      std::fprintf(stderr, "%s\n", Window::FailureMessage().c_str());
      RestoreRegister(own);
      return 1;
    }
    LaunchOptions viewing = options;
    viewing.autopilot = false;
    RegisterGameScenes(engine.scenes(), viewing);

    ShotTally* tally = nullptr;
    double rallyStartedAt = 0.0;
    const auto countHit = [&tally, &rallyStartedAt](const CourtPlayerCore& hitter, const HitOutcome&) {
      if (!tally) return;
      if (tally->rallyShots() == 0) rallyStartedAt = Time::time;
      tally->Hit(hitter.profile().slot % 2 == 1 ? 1 : 2);
    };
    int sceneIndex = kMatchSceneIndex;
    if (replay->kind == ReplayKind::Singles) {
      SinglesMatchOptions singles;
      singles.matchEnd = MatchEndKind::Nothing;
      engine.scenes().Register(kMatchSceneIndex, "match", [&, singles](Scene& s) {
        const SinglesMatch m = BuildSinglesMatchScene(s, singles);
        for (CourtPlayerCore* p : {static_cast<CourtPlayerCore*>(m.slot1), static_cast<CourtPlayerCore*>(m.slot2)})
          if (p) p->hitObserver = countHit;
        if (m.shuttle) tally = &m.shuttle->AddComponent<ShotTally>();
        AddReplayBanner(s);
      });
    } else if (replay->kind == ReplayKind::Doubles) {
      DoublesMatchOptions doubles;
      doubles.matchEnd = MatchEndKind::Nothing;
      engine.scenes().Register(kMatchSceneIndex, "match", [&, doubles](Scene& s) {
        const DoublesMatch m = BuildDoublesMatchScene(s, doubles);
        for (DoublesPlayerCore* p : m.bySlot)
          if (p) p->hitObserver = countHit;
        if (m.shuttle) tally = &m.shuttle->AddComponent<ShotTally>();
        AddReplayBanner(s);
      });
    } else {
      sceneIndex = kTrainingSceneIndex;
      engine.scenes().Register(kTrainingSceneIndex, "training", [](Scene& s) {
        BuildTrainingScene(s, TrainingSceneOptions{});
        AddReplayBanner(s);
      });
    }

    const std::optional<ReplayPlayback> playback =
        BeginPlayback(*engine.GetSubsystem<InputSystem>(), *replay, &why);
    if (!playback) {
      RestoreRegister(own);
      return Refuse(options.replayPath, why);
    }
    engine.LoadSceneNow(sceneIndex);
    Points* points = engine.scenes().active()->FindComponent<Points>();
    std::cout << "replay of " << ReplayKindName(replay->kind) << ": " << replay->players << "\n";
    int rallies = 0, red = 0, blue = 0, games = 0;
    std::size_t gamesSeen = 0;
    // A second of the final picture after the last recorded frame.
    int after = 60;
    while (!Application::quitRequested && after > 0) {
      engine.RunFrame();
      if (playback->finished()) --after;
      if (points && engine.scenes().active() && engine.scenes().active()->FindComponent<Points>() == points &&
          (points->redScore() != red || points->blueScore() != blue || points->games() != games)) {
        red = points->redScore();
        blue = points->blueScore();
        games = points->games();
        const int shots = tally ? tally->rallyShots() : 0;
        std::cout << RallyLine(++rallies, shots, shots > 0 ? Time::time - rallyStartedAt : 0.0, *points, gamesSeen)
                  << std::endl;
        if (tally) tally->StartNextRally();
      }
    }
    engine.NotifyQuit();
    status = Application::exitCode;
  }
  RestoreRegister(own);
  return status;
}

}  // namespace rp
