// Frame time of the real singles match scene (hall, crowd, court, net, players, shuttle) at
// 1280x720 in an offscreen window on the software renderer, with the autopilot keeping a rally
// going against the computer, in each view. Prints the median wall time and the CPU time per
// frame of each view.
//
//   match_render_bench [frames]
// frames: measured frames per view after 120 warm-up frames (default 300).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/audio/openal/OpenAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/sdl/EventPump.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "scenes/SinglesMatchScene.h"
#include "setup/ModeActions.h"
#include "setup/Register.h"
#include "FrameTiming.h"

namespace {

struct Result {
  double median = 0;       // ms of wall time per frame
  double cpuPerFrame = 0;  // ms of CPU per frame over every thread (the rasteriser's too)
  int draws = 0;
  std::size_t triangles = 0;
};

bool Measure(bool sideView, int frames, Result& out) {
  rp::ResetRegisterForTests();
  rp::PlayGameMedium();
  rp::SinglePlayerCameraStatics::altCamera = sideView;
  rp::PointsStatics::pointsToWin = 21;
  rp::Engine engine(rp::EngineOptions{.headless = true, .seed = 3});
  engine.AddSubsystem(std::make_unique<rp::EventPump>());
  rp::WindowOptions options;
  options.offscreen = true;
  if (!rp::Window::Open(options)) {
    std::fprintf(stderr, "%s\n", rp::Window::FailureMessage().c_str());
    return false;
  }
  engine.AddSubsystem(std::make_unique<rp::InputSystem>());
  engine.AddSubsystem(std::make_unique<rp::PhysicsWorld>());
  engine.AddSubsystem(rp::OpenAudio(true));
  auto& renderer = engine.AddSubsystem(std::make_unique<rp::GlRenderer>());
  rp::SinglesMatchOptions match;
  match.autopilot = true;
  engine.scenes().Register(0, "menu stand-in", [](rp::Scene& s) { s.CreateObject("Menu"); });
  engine.scenes().Register(1, "match", [match](rp::Scene& s) { rp::BuildSinglesMatchScene(s, match); });
  engine.LoadSceneNow(1);
  for (int i = 0; i < 120; ++i) engine.RunFrame();
  glFinish();
  const rp::bench::FrameTimes times = rp::bench::TimeFrames(engine, frames);
  out.median = times.median;
  out.cpuPerFrame = times.cpuPerFrame;
  out.draws = renderer.lastFrame().draws;
  out.triangles = renderer.lastFrame().triangles;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  std::printf("singles match scene, 1280x720 offscreen, %d frames per view\n", frames);
  for (bool side : {false, true}) {
    Result r;
    if (!Measure(side, frames, r)) return 1;
    std::printf("%s view: median %.2f ms, cpu %.2f ms/frame (%d draws, %zu triangles last frame)\n",
                side ? "side" : "baseline", r.median, r.cpuPerFrame, r.draws, r.triangles);
  }
  return 0;
}
