#pragma once
// Small helpers shared by the audio tests: test tones and measurements on sample buffers.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace rp::audiotest {

inline ClipPtr Sine(double hz, double seconds, float amplitude = 0.5f, int rate = 44100) {
  std::vector<float> samples(std::size_t(std::lround(seconds * rate)));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
  return AudioClip::FromFloat("sine", std::move(samples), rate);
}

inline float Peak(std::span<const float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

inline float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}

// Frequency of a steady tone from its sign changes (two per cycle).
inline double ZeroCrossingHz(std::span<const float> samples, int rate) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
  return crossings / 2.0 / (double(samples.size()) / rate);
}

// Index one past the last sample louder than the threshold (0 when all are quiet).
inline std::size_t AudibleEnd(std::span<const float> samples, float threshold = 1e-3f) {
  for (std::size_t i = samples.size(); i > 0; --i)
    if (std::fabs(samples[i - 1]) > threshold) return i;
  return 0;
}

inline std::size_t AudibleStart(std::span<const float> samples, float threshold = 1e-3f) {
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > threshold) return i;
  return samples.size();
}

// One scene holding one object with an AudioSource.
inline AudioSource& SceneWithSource(Engine& engine) {
  AudioSource* source = nullptr;
  engine.scenes().Register(0, "audio", [&source](Scene& scene) {
    source = &scene.CreateObject("speaker").AddComponent<AudioSource>();
  });
  engine.LoadSceneNow(0);
  return *source;
}

}  // namespace rp::audiotest
