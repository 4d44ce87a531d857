/*
 * Runs a training drill on a headless engine, counts what happened and prints the tally.
 * PlayHeadlessDrill puts the drill's settings into statics before the scene is built, then runs
 * frames while callbacks hooked into the training scene fill the summary. RunHeadlessDrill turns
 * that summary into text and an exit status. Settings, score and simulated time are static, so two
 * drills in one process must run one after the other.
 */
#include "launch/HeadlessTraining.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "launch/HeadlessEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "replay/ReplaySession.h"
#include "scenes/TrainingScene.h"
#include "menus/MainMenu.h"
#include "setup/Register.h"
#include "training/PlayerMovementTrain.h"
#include "training/TrainingS.h"

namespace rp {
namespace {

// An empty whole gives 0.0% instead of a division by zero. The 100.0 makes the arithmetic floating
// point: 1 of 3 prints as 33.3%.
std::string Percent(int part, int whole) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << (whole > 0 ? 100.0 * part / whole : 0.0) << "%";
  return s.str();
}

}  // namespace

DrillSummary PlayHeadlessDrill(const DrillOptions& options) {
  DrillSummary summary;
  std::ostream* out = options.quiet ? nullptr : (options.out ? options.out : &std::cout);
  const Replay* replay = options.playBack;
  // A replay brings its own start values, so the drill kind and the shot toggles in the options
  // are not applied to the statics then.
  if (replay) {
    if (!RestoreReplayStartValues(*replay, &summary.replayProblem)) {
      summary.replayUnusable = true;
      return summary;
    }
  } else {
    TrainingSStatics::trainingType = options.drill == DrillKind::Footwork ? "move" : "racquet";
    CoachStatics::enabledClears = options.clears;
    CoachStatics::enabledSmashes = options.smashes;
    CoachStatics::enabledDrops = options.drops;
  }

  Engine engine(HeadlessEngineOptions(options.seed));
  AddHeadlessCourtSubsystems(engine);
  InputSystem& input = *engine.GetSubsystem<InputSystem>();
  ReplaySide replaySide;
  if (!BeginReplaySide(input, replay, options.recordInto, replaySide, &summary.replayProblem)) {
    summary.replayUnusable = true;
    return summary;
  }

  bool menuLoaded = false;
  bool returnedThisFeed = false;
  engine.scenes().Register(MainMenu::kMenuScene, "menu", [&menuLoaded](Scene& s) {
    menuLoaded = true;
    s.CreateObject("Menu");
  });
  TrainingSceneOptions sceneOptions;
  // During playback the input comes from the recording, so no autopilot may add its own.
  sceneOptions.autopilot = !replay;
  // Derived from the run's seed, so the same seed repeats the same autopilot: seed 1 gives 7920.
  // The arithmetic is unsigned and wraps for huge seeds.
  sceneOptions.autopilotSeed = options.seed * 7919u + 1u;
  sceneOptions.looks = false;
  engine.scenes().Register(kTrainingSceneIndex, "training", [&](Scene& s) {
    TrainingScene t = BuildTrainingScene(s, sceneOptions);
    t.player->hitObserver = [&returnedThisFeed](const CourtPlayerCore&, const HitOutcome&) { returnedThisFeed = true; };
    t.training->onMessage = [&, training = t.training](const std::string& message) {
      if (out) *out << message << "\n";
      // Messages that do not report a landed shuttle, and those of the footwork drill, are printed
      // but not counted as feeds.
      if (!training->racquet() || !IsShuttleLanding(TrainingSStatics::landed)) return;
      ++summary.feeds;
      if (returnedThisFeed) ++summary.returned;
      if (returnedThisFeed && TrainingSStatics::landed == DrillLanding::CoachHalf) ++summary.returnedIn;
      // Cleared once the feed is counted, or the next feed would inherit this one's return.
      returnedThisFeed = false;
    };
  });

  engine.LoadSceneNow(kTrainingSceneIndex);
  const bool footwork = options.drill == DrillKind::Footwork;
  while (Time::time < options.maxSimulatedSeconds && !menuLoaded && (footwork || summary.feeds < options.feeds) &&
         !replaySide.playbackFinished())
    engine.RunFrame();
  if (replaySide.recording) FinishRecording(*replaySide.recording, *options.recordInto);
  // Judged by the drill's own goal, not by why the loop stopped, so a run cut off by the time
  // limit or by the end of playback counts as unfinished.
  summary.finished = footwork ? menuLoaded : summary.feeds >= options.feeds;
  summary.points = PlayerMovementTrainStatics::points;
  summary.simulatedSeconds = Time::time;
  TrainingSStatics::timerOn = false;
  return summary;
}

int RunHeadlessDrill(const DrillOptions& options) {
  std::ostream& out = options.out ? *options.out : std::cout;
  const DrillSummary s = PlayHeadlessDrill(options);
  if (s.replayUnusable) {
    out << "replay cannot be played: " << s.replayProblem << "\n";
    return 2;
  }
  std::ostringstream seconds;
  seconds << std::fixed << std::setprecision(2) << s.simulatedSeconds;
  if (!s.finished) {
    out << "drill given up after " << seconds.str() << " s without its end\n";
    return 1;
  }
  if (options.drill == DrillKind::Footwork)
    out << "footwork drill: " << s.points << " points (" << s.points / PlayerMovementTrain::kCubePoints
        << " cubes) in " << seconds.str() << " s\n";
  else
    out << "racquet drill: " << s.feeds << " feeds, " << s.returned << " returned (" << Percent(s.returned, s.feeds)
        << "), " << s.returnedIn << " of them in (" << Percent(s.returnedIn, s.returned) << "); " << seconds.str()
        << " s\n";
  return 0;
}

}  // namespace rp
