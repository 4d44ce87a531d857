#pragma once
// Building blocks for the clips the game makes in code: seeded noise, filters, envelopes and
// a circular buffer for sounds that loop. Everything is deterministic: the same seed gives
// the same samples on every machine, so tests can check the clips and runs repeat.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace rp::synth {

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise in -1..1 from a 64-bit xorshift generator (not the engine's Random: clips must
// not depend on, or disturb, the game's random sequence).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  float Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = state_ * 0x2545F4914F6CDD1Dull;
    return float(bits >> 40) / float(1ull << 23) - 1.0f;
  }
  // Uniform in lo..hi.
  float Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.0f); }
  int Index(int count) { return std::min(count - 1, int(Range(0.0f, float(count)))); }

 private:
  std::uint64_t state_;
};

// A second-order filter (the usual cookbook designs). Hz and Q as in any mixer.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q, int rate);
  static Biquad HighPass(float hz, float q, int rate);
  // Peak gain 1 at the centre frequency.
  static Biquad BandPass(float hz, float q, int rate);

  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0.0f; }

 private:
  static Biquad Normalized(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// First-order low pass; cheap smoothing for tone colour.
class OnePole {
 public:
  OnePole(float hz, int rate) : a_(1.0f - std::exp(-kTwoPi * hz / float(rate))) {}
  float Process(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0.0f;
};

// exp(-t / tau) with a linear attack over `attack` seconds; 0 before t = 0.
inline float AttackDecay(float t, float attack, float tau) {
  if (t < 0.0f) return 0.0f;
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  return rise * std::exp(-t / tau);
}

// A sine from a phase in turns (0..1), fast enough for thousands of notes.
inline float SineTurns(float turns) { return std::sin(kTwoPi * turns); }

// Equal temperament: MIDI note 69 is 440 Hz.
inline float NoteHz(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

inline std::size_t SamplesFor(double seconds, int rate) { return std::size_t(std::lround(seconds * rate)); }

// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
void NormalizePeak(std::vector<float>& samples, float peak);
// Gentle saturation: tanh(drive * x) / tanh(drive); keeps 0 and +-1 in place.
void Saturate(std::vector<float>& samples, float drive);
// Linear fade to silence over the last `seconds`, so a one-shot never ends on a step.
void FadeOut(std::vector<float>& samples, double seconds, int rate);

// A buffer whose end joins its start: whatever is written past the end wraps to the
// beginning, so the tails of notes that ring over the loop point sound at its start and the
// loop has no seam.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}
  void Add(std::size_t index, float value) { samples_[index % samples_.size()] += value; }
  std::size_t size() const { return samples_.size(); }
  std::vector<float>& samples() { return samples_; }
  std::vector<float> Take() { return std::move(samples_); }

 private:
  std::vector<float> samples_;
};

// Runs a stateful filter over a loop twice and keeps the second pass, so the filter's state
// at the loop's start is the one it has at its end and the join stays seamless.
template <class Filter>
void FilterLoop(std::vector<float>& samples, Filter filter) {
  for (float s : samples) filter.Process(s);
  for (float& s : samples) s = filter.Process(s);
}

}  // namespace rp::synth
