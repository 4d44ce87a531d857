#pragma once
// Times rendered frames of a running engine: each frame waits for the rasteriser (glFinish),
// so the wall time is the whole frame's.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "platform/core/Engine.h"

namespace rp::bench {

inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct FrameTimes {
  double median = 0, p95 = 0;  // milliseconds of wall time per frame
  // Milliseconds of CPU per frame summed over every thread (the rasteriser's included): a
  // figure of the work done that a busy machine disturbs less than the wall time.
  double cpuPerFrame = 0;
};

inline FrameTimes TimeFrames(Engine& engine, int frames) {
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  const double cpuStart = ProcessCpuMs();
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunPacedFrame();  // one picture (a replay's pacer may run more frames for it)
    glFinish();  // the frame is only done when the rasteriser is
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  FrameTimes out;
  out.cpuPerFrame = (ProcessCpuMs() - cpuStart) / frames;
  std::sort(ms.begin(), ms.end());
  out.median = ms[ms.size() / 2];
  out.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  return out;
}

}  // namespace rp::bench
