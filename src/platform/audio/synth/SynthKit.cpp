/*
 * Turns filter settings into the coefficients Biquad::Process runs on, fills the sine and glottal
 * lookup tables, and shapes finished sample buffers in place. Each filter factory goes through
 * Prepare and then Normalized, and returns a filter with zeroed state.
 */
#include "platform/audio/synth/SynthKit.h"

#include <algorithm>

namespace rp::synth {
namespace {

// omega and alpha of the cookbook designs.
void Prepare(float hz, float q, int rate, float& cosw, float& alpha) {
  // Capping at 0.45 of the rate keeps w below pi, so sin(w) and alpha stay positive and the poles
  // stay inside the unit circle.
  const float nyquistSafe = std::min(hz, 0.45f * float(rate));
  const float w = kTwoPi * nyquistSafe / float(rate);
  cosw = std::cos(w);
  alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
}

template <class Shape>
detail::WaveTable Tabulate(Shape shape) {
  detail::WaveTable table{};
  // The inclusive bound also fills the guard point that At reads as index + 1.
  for (int i = 0; i <= detail::kTableSize; ++i) table.points[i] = shape(double(i) / detail::kTableSize);
  return table;
}

float GlottalShape(double phase) {
  constexpr double kOpen = 0.4, kClose = 0.16;
  // The pieces meet without a step: both give 1 at phase 0.4, and the closing cosine reaches 0 at
  // 0.56.
  if (phase < kOpen) return float(0.5 * (1.0 - std::cos(std::numbers::pi * phase / kOpen)));
  if (phase < kOpen + kClose) return float(std::cos(0.5 * std::numbers::pi * (phase - kOpen) / kClose));
  return 0.0f;
}

}  // namespace

namespace detail {
// Filled at run time during static initialisation, so another file's static initialisers must not
// rely on it.
const WaveTable kSineTable = Tabulate([](double turns) { return float(std::sin(2.0 * std::numbers::pi * turns)); });
const WaveTable kGlottalTable = Tabulate([](double phase) { return GlottalShape(phase >= 1.0 ? 0.0 : phase); });
}  // namespace detail

Biquad Biquad::Normalized(float b0, float b1, float b2, float a0, float a1, float a2) {
  Biquad f;
  f.b0_ = b0 / a0;
  f.b1_ = b1 / a0;
  f.b2_ = b2 / a0;
  f.a1_ = a1 / a0;
  f.a2_ = a2 / a0;
  return f;
}

Biquad Biquad::LowPass(float hz, float q, int rate) {
  float cosw, alpha;
  Prepare(hz, q, rate, cosw, alpha);
  return Normalized((1 - cosw) / 2, 1 - cosw, (1 - cosw) / 2, 1 + alpha, -2 * cosw, 1 - alpha);
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
  float cosw, alpha;
  Prepare(hz, q, rate, cosw, alpha);
  return Normalized((1 + cosw) / 2, -(1 + cosw), (1 + cosw) / 2, 1 + alpha, -2 * cosw, 1 - alpha);
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
  float cosw, alpha;
  Prepare(hz, q, rate, cosw, alpha);
  return Normalized(alpha, 0, -alpha, 1 + alpha, -2 * cosw, 1 - alpha);
}

void NormalizePeak(std::vector<float>& samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

void Saturate(std::vector<float>& samples, float drive) {
  // Drive must not be zero, or this divides by zero.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : samples) s = std::tanh(drive * s) * norm;
}

void FadeOut(std::vector<float>& samples, double seconds, int rate) {
  const std::size_t n = std::min(samples.size(), SamplesFor(seconds, rate));
  // Counts back from the end: with n = 4 the last samples are scaled by 0.75, 0.5, 0.25 and 0.
  for (std::size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= float(i) / float(n);
}

}  // namespace rp::synth
