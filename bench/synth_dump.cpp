// Builds every synthesised clip, prints its length, peak and RMS level and the time it took,
// and writes each as a WAV file into the folder given on the command line:
//   synth_dump OUT_DIR            (then e.g. `sox OUT_DIR/cheer.wav -n stat`)
//   synth_dump OUT_DIR --benchmark_filter=.   also runs the build-time benchmark
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/WavFile.h"
#include "platform/audio/synth/ClipLibrary.h"

namespace {

void BM_BuildAllClips(benchmark::State& state) {
  for (auto _ : state) {
    rp::ClipLibrary library;
    library.BuildAll();
    benchmark::DoNotOptimize(library.Get("music_match"));
  }
}
BENCHMARK(BM_BuildAllClips)->Unit(benchmark::kMillisecond);

double Rms(const rp::AudioClip& clip) {
  double sum = 0.0;
  for (float s : clip.samples()) sum += double(s) * s;
  return std::sqrt(sum / double(clip.sampleCount()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: synth_dump OUT_DIR [benchmark flags]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "synth_dump: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  rp::ClipLibrary library;
  double totalMs = 0.0;
  bool ok = true;
  std::printf("%-12s %8s %7s %7s %7s %9s\n", "clip", "seconds", "rate", "peak", "rms", "build ms");
  for (std::string_view name : rp::ClipLibrary::Names()) {
    const auto started = std::chrono::steady_clock::now();
    const rp::ClipPtr clip = library.Get(name);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    totalMs += ms;
    std::printf("%-12.*s %8.3f %7d %7.3f %7.3f %9.2f\n", int(name.size()), name.data(), clip->length(),
                clip->sampleRate(), clip->peak(), Rms(*clip), ms);
    ok = rp::WriteWav(folder / (std::string(name) + ".wav"), *clip) && ok;
  }
  std::printf("all clips built in %.1f ms\n", totalMs);
  if (argc > 2) {
    argv[1] = argv[0];  // hand the remaining flags to the benchmark library
    int rest = argc - 1;
    benchmark::Initialize(&rest, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
  }
  return ok ? 0 : 1;
}
