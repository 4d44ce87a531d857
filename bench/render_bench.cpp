// Frame time of the real singles match (court kit, hall and crowd, both court players, the
// HUD; the autopilot keeps a rally going against the computer) at 1280x720 in an offscreen
// window on the software renderer: every quality level in the baseline view, then in the side
// view, then singles against a friend on one split screen and doubles with a computer partner. Prints the median and 95th percentile wall time and the CPU time per frame of each, and
// the draw calls and triangles of its last frame.
// Then the replay case: the same match scene watched as a replay (the replay scene, at
// normal speed, with its controls) against the live match at the same quality, one after
// the other in one run, and their ratio. Run it with LP_NUM_THREADS=1 for a steadier figure.
// The stores point at a temporary folder, so no career is touched.
//
//   render_bench [frames] [picture.png]
// frames: measured frames per set-up after 30 warm-up frames (default 300); picture.png: also
// writes the last measured frame of each set-up as picture-<set-up>.png.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/StorePaths.h"
#include "platform/ui/UiSystem.h"
#include "launch/HeadlessMatch.h"
#include "launch/HeadlessReplay.h"
#include "replay/ReplayFile.h"
#include "scenes/DoublesMatchScene.h"
#include "scenes/MatchScene.h"
#include "scenes/ReplayScene.h"
#include "scenes/SinglesMatchScene.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "FrameTiming.h"

namespace {

struct Result {
  double median = 0, p95 = 0;  // milliseconds of wall time per frame
  // Milliseconds of CPU per frame summed over every thread (the rasteriser's included): a
  // figure of the work done that a busy machine disturbs less than the wall time.
  double cpuPerFrame = 0;
  int draws = 0;
  std::size_t triangles = 0;
};

// Which match a set-up draws: singles against the computer, singles against a friend on one
// screen (two cameras, so the lit passes are drawn twice), or doubles with a computer partner.
enum class Match { Singles, SplitScreen, Doubles };

// One measured set-up: a match, a quality level and a camera view.
struct SetUp {
  const char* name;  // also the picture's suffix
  int quality;
  bool sideView;
  Match match = Match::Singles;
};
constexpr SetUp kSetUps[] = {
    {"q0", 0, false},      {"q1", 1, false},      {"q2", 2, false},      {"q3", 3, false},
    {"side-q0", 0, true},  {"side-q1", 1, true},  {"side-q2", 2, true},  {"side-q3", 3, true},
    {"split-q0", 0, false, Match::SplitScreen}, {"split-q1", 1, false, Match::SplitScreen},
    {"split-q2", 2, false, Match::SplitScreen}, {"split-q3", 3, false, Match::SplitScreen},
    {"doubles-q0", 0, false, Match::Doubles},   {"doubles-q1", 1, false, Match::Doubles},
    {"doubles-q2", 2, false, Match::Doubles},   {"doubles-q3", 3, false, Match::Doubles},
};

// A 21-point singles match of the autopilot against the computer at Hard, recorded headless.
rp::Replay RecordMatch() {
  rp::ResetRegisterForTests();
  rp::MatchOptions match;
  match.difficulty = 2;
  match.points = 21;
  match.seed = 1;
  std::ostringstream lines;
  match.out = &lines;
  rp::Replay replay = rp::NewMatchReplay(match);
  match.recordInto = &replay;
  rp::RunHeadlessMatch(match);
  return replay;
}

bool Measure(const SetUp& setUp, int frames, const std::string& picture, Result& out, const rp::Replay* replay = nullptr) {
  rp::ResetRegisterForTests();
  rp::Application::qualityLevel = setUp.quality;
  rp::SinglePlayerCameraStatics::altCamera = setUp.sideView;
  rp::Engine engine(rp::EngineOptions{.headless = true, .seed = 1});
  engine.AddSubsystem(std::make_unique<rp::EventPump>());
  rp::WindowOptions options;
  options.offscreen = true;
  if (!rp::Window::Open(options)) {
    std::fprintf(stderr, "%s\n", rp::Window::FailureMessage().c_str());
    return false;
  }
  auto& input = engine.AddSubsystem(std::make_unique<rp::InputSystem>());
  engine.GetSubsystem<rp::EventPump>()->Connect(input);
  engine.AddSubsystem(std::make_unique<rp::PhysicsWorld>());
  engine.AddSubsystem(std::make_unique<rp::UiSystem>());
  auto& renderer = engine.AddSubsystem(std::make_unique<rp::GlRenderer>());
  if (setUp.match == Match::Doubles) {
    rp::ChooseDoublesMode(rp::DoublesMode::Partner, 2);
    rp::DoublesMatchOptions match;
    match.autopilot = true;
    engine.scenes().Register(rp::kMatchSceneIndex, "match", [match](rp::Scene& s) { rp::BuildDoublesMatchScene(s, match); });
  } else {
    if (setUp.match == Match::SplitScreen) {
      rp::Play2PGame();
    } else {
      rp::PlayGameHard();
    }
    rp::SinglesMatchOptions match;
    match.autopilot = true;
    engine.scenes().Register(rp::kMatchSceneIndex, "match", [match](rp::Scene& s) { rp::BuildSinglesMatchScene(s, match); });
  }
  rp::PointsStatics::pointsToWin = 21;  // long enough that no frame measured is a match's end
  if (replay) {
    rp::RegisterReplayScene(engine.scenes(), false);
    rp::BeginWatching(*replay, "bench", false);
    engine.LoadSceneNow(rp::kReplayScene);
  } else {
    engine.LoadSceneNow(rp::kMatchSceneIndex);
  }
  for (int i = 0; i < 30; ++i) engine.RunPacedFrame();
  glFinish();
  if (!picture.empty()) {
    const auto dot = picture.rfind('.');
    renderer.RequestScreenshot(picture.substr(0, dot) + "-" + setUp.name + ".png", frames);
  }
  const rp::bench::FrameTimes times = rp::bench::TimeFrames(engine, frames);
  out.median = times.median;
  out.p95 = times.p95;
  out.cpuPerFrame = times.cpuPerFrame;
  out.draws = renderer.lastFrame().draws;
  out.triangles = renderer.lastFrame().triangles;
  if (replay) rp::EndWatching();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const std::string picture = argc > 2 ? argv[2] : "";
  rp::Log::SetQuiet(false);
  const std::filesystem::path stores = std::filesystem::temp_directory_path() / "rallypoint-render-bench";
  rp::StorePaths::Set(stores / "config", stores / "data");
  std::printf("match scenes, 1280x720 offscreen, %d frames per set-up\n", frames);
  for (const SetUp& setUp : kSetUps) {
    Result r;
    if (!Measure(setUp, frames, picture, r)) return 1;
    const char* view = setUp.match == Match::SplitScreen ? "singles vs friend, split screen"
                       : setUp.match == Match::Doubles   ? "doubles, baseline"
                       : setUp.sideView                  ? "singles, side"
                                                         : "singles, baseline";
    std::printf("%s view, quality %d: median %.2f ms, p95 %.2f ms, cpu %.2f ms/frame (%d draws, %zu triangles last frame)\n",
                view, setUp.quality, r.median, r.p95, r.cpuPerFrame, r.draws, r.triangles);
  }
  // The replay next to the live match: live, replay, live again, so a drift of the machine
  // shows; the ratio is against the mean of the two live runs.
  const rp::Replay replay = RecordMatch();
  const SetUp live{"live-q2", 2, false};
  const SetUp watched{"replay-q2", 2, false};
  Result before, during, after;
  if (!Measure(live, frames, picture, before) || !Measure(watched, frames, picture, during, &replay) ||
      !Measure(live, frames, picture, after))
    return 1;
  for (const auto& [name, r] : {std::pair{"live match", &before}, std::pair{"replay", &during},
                                std::pair{"live match again", &after}})
    std::printf("%s, quality 2: median %.2f ms, p95 %.2f ms, cpu %.2f ms/frame (%d draws, %zu triangles last frame)\n",
                name, r->median, r->p95, r->cpuPerFrame, r->draws, r->triangles);
  const double liveMedian = 0.5 * (before.median + after.median), liveCpu = 0.5 * (before.cpuPerFrame + after.cpuPerFrame);
  std::printf("replay / live match: median %.2f, cpu %.2f\n", during.median / liveMedian, during.cpuPerFrame / liveCpu);
  return 0;
}
