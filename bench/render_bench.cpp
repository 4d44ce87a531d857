// Frame time of the render demonstration scene at 1280x720 in an offscreen window on the
// software renderer, per quality level. Prints the median and 95th percentile of each.
//
//   render_bench [frames] [picture.png]
// frames: measured frames per level after 30 warm-up frames (default 300); picture.png: also
// writes the last measured frame of each level as picture-q<level>.png.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventPump.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "scenes/RenderDemoScene.h"

namespace {

struct Result {
  double median = 0, p95 = 0;  // milliseconds
  int draws = 0;
  std::size_t triangles = 0;
};

bool Measure(int quality, int frames, const std::string& picture, Result& out) {
  rp::Application::qualityLevel = quality;
  rp::Engine engine(rp::EngineOptions{.headless = true, .seed = 1});
  engine.AddSubsystem(std::make_unique<rp::EventPump>());
  rp::WindowOptions options;
  options.offscreen = true;
  if (!rp::Window::Open(options)) {
    std::fprintf(stderr, "%s\n", rp::Window::FailureMessage().c_str());
    return false;
  }
  auto& renderer = engine.AddSubsystem(std::make_unique<rp::GlRenderer>());
  engine.scenes().Register(0, "demo", rp::BuildRenderDemoScene);
  engine.LoadSceneNow(0);
  for (int i = 0; i < 30; ++i) engine.RunFrame();
  glFinish();
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  if (!picture.empty()) {
    const auto dot = picture.rfind('.');
    renderer.RequestScreenshot(picture.substr(0, dot) + "-q" + std::to_string(quality) + ".png", frames);
  }
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    glFinish();  // the frame is only done when the rasteriser is
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  out.median = ms[ms.size() / 2];
  out.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  out.draws = renderer.lastFrame().draws;
  out.triangles = renderer.lastFrame().triangles;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
  const std::string picture = argc > 2 ? argv[2] : "";
  rp::Log::SetQuiet(false);
  std::printf("render demo scene, 1280x720 offscreen, %d frames per quality level\n", frames);
  for (int quality : {0, 2, 3}) {
    Result r;
    if (!Measure(quality, frames, picture, r)) return 1;
    std::printf("quality %d: median %.2f ms, p95 %.2f ms (%d draws, %zu triangles)\n", quality, r.median, r.p95,
                r.draws, r.triangles);
  }
  return 0;
}
