// Frame time of the real singles match (court kit, hall and crowd, both court players, the
// HUD; the autopilot keeps a rally going against the computer) at 1280x720 in an offscreen
// window on the software renderer: every quality level in the baseline view, then in the side
// view. Prints the median and 95th percentile wall time and the CPU time per frame of each, and
// the draw calls and triangles of its last frame.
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
#include "scenes/MatchScene.h"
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

// One measured set-up: a quality level and a camera view.
struct SetUp {
  const char* name;  // also the picture's suffix
  int quality;
  bool sideView;
};
constexpr SetUp kSetUps[] = {
    {"q0", 0, false},      {"q1", 1, false},      {"q2", 2, false},      {"q3", 3, false},
    {"side-q0", 0, true},  {"side-q1", 1, true},  {"side-q2", 2, true},  {"side-q3", 3, true},
};

bool Measure(const SetUp& setUp, int frames, const std::string& picture, Result& out) {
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
  rp::PlayGameHard();
  rp::PointsStatics::pointsToWin = 21;  // long enough that no frame measured is a match's end
  rp::SinglesMatchOptions match;
  match.autopilot = true;
  engine.scenes().Register(rp::kMatchSceneIndex, "match", [match](rp::Scene& s) { rp::BuildSinglesMatchScene(s, match); });
  engine.LoadSceneNow(rp::kMatchSceneIndex);
  for (int i = 0; i < 30; ++i) engine.RunFrame();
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
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const std::string picture = argc > 2 ? argv[2] : "";
  rp::Log::SetQuiet(false);
  const std::filesystem::path stores = std::filesystem::temp_directory_path() / "rallypoint-render-bench";
  rp::StorePaths::Set(stores / "config", stores / "data");
  std::printf("singles match scene, 1280x720 offscreen, %d frames per set-up\n", frames);
  for (const SetUp& setUp : kSetUps) {
    Result r;
    if (!Measure(setUp, frames, picture, r)) return 1;
    std::printf("%s view, quality %d: median %.2f ms, p95 %.2f ms, cpu %.2f ms/frame (%d draws, %zu triangles last frame)\n",
                setUp.sideView ? "side" : "baseline", setUp.quality, r.median, r.p95, r.cpuPerFrame, r.draws,
                r.triangles);
  }
  return 0;
}
