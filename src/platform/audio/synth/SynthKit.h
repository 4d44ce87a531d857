#pragma once
// Building blocks for the clips the game makes in code: seeded noise, filters, envelopes and
// a circular buffer for sounds that loop. Everything is deterministic: the same seed gives
// the same samples every run, so tests can check the clips and runs repeat.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace rp::synth {

// The per-sample helpers below run millions of times per clip; inlining them even in
// unoptimised builds keeps the debug test run quick.
#define RP_SAMPLE_FN [[gnu::always_inline]] inline

inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise in -1..1 from a 64-bit xorshift generator (not the engine's Random: clips must
// not depend on, or disturb, the game's random sequence).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  RP_SAMPLE_FN float Next() {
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

  RP_SAMPLE_FN float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0.0f; }
  // Moves to another design's coefficients and keeps the state: a filter that glides (a
  // formant moving from one vowel to the next) without a click.
  void Retune(const Biquad& design) {
    b0_ = design.b0_;
    b1_ = design.b1_;
    b2_ = design.b2_;
    a1_ = design.a1_;
    a2_ = design.a2_;
  }

 private:
  static Biquad Normalized(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

// First-order low pass; cheap smoothing for tone colour.
class OnePole {
 public:
  OnePole(float hz, int rate) : a_(1.0f - std::exp(-kTwoPi * hz / float(rate))) {}
  RP_SAMPLE_FN float Process(float x) { return y_ += a_ * (x - y_); }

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

// A phase in turns (0..1) that advances by hz / rate each sample; wrapping keeps long notes
// exact in float.
class Phasor {
 public:
  explicit Phasor(int rate, float start = 0.0f) : step_(1.0f / float(rate)), turns_(start) {}
  RP_SAMPLE_FN float Next(float hz) {
    turns_ += hz * step_;
    if (turns_ >= 1.0f) turns_ -= float(int(turns_));
    return turns_;
  }

 private:
  float step_;
  float turns_;
};

namespace detail {
// One period of a waveform sampled at kTableSize points, plus a guard point so interpolation
// never wraps.
inline constexpr int kTableSize = 4096;
struct WaveTable {
  float points[kTableSize + 1];
  // Linear interpolation at a phase in turns, any sign or size.
  RP_SAMPLE_FN float At(float turns) const {
    float fraction = turns - float(int(turns));
    if (fraction < 0.0f) fraction += 1.0f;
    const float position = fraction * float(kTableSize);
    const int whole = int(position);
    const int index = whole < kTableSize ? whole : kTableSize - 1;
    return points[index] + (position - float(index)) * (points[index + 1] - points[index]);
  }
};
extern const WaveTable kSineTable;
extern const WaveTable kGlottalTable;
}  // namespace detail

// sin(2 pi turns) from a table (error below 1e-6): the music makes millions of sine samples
// and this keeps building every clip cheap.
RP_SAMPLE_FN float SineTurns(float turns) { return detail::kSineTable.At(turns); }

// exp(-t / tau) sample by sample, by one multiplication each.
class Decay {
 public:
  Decay(float tau, int rate, float start = 1.0f) : value_(start), factor_(std::exp(-1.0f / (tau * float(rate)))) {}
  RP_SAMPLE_FN float Next() {
    const float v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  float value_;
  float factor_;
};

// Equal temperament: MIDI note 69 is 440 Hz.
inline float NoteHz(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

// One period of a glottal pulse (a voice's buzz before the mouth shapes it), phase in turns
// 0..1: a smooth opening over 40 % of the period, a quicker closing over 16 %, then a closed
// rest. Its slope, not the pulse, is what a voice radiates; see GlottalSource.
RP_SAMPLE_FN float GlottalPulse(float phase) { return detail::kGlottalTable.At(phase); }

// A voice's buzz at a changing pitch: the slope of the glottal pulse train, scaled so its
// level does not depend on the pitch.
class GlottalSource {
 public:
  explicit GlottalSource(int rate) : rate_(float(rate)) {}
  RP_SAMPLE_FN float Next(float hz) {
    phase_ += hz / rate_;
    if (phase_ >= 1.0f) phase_ -= float(int(phase_));
    const float pulse = GlottalPulse(phase_);
    const float slope = (pulse - last_) * rate_ / (hz * 8.0f);
    last_ = pulse;
    return slope;
  }

 private:
  float rate_;
  float phase_ = 0.0f;
  float last_ = 0.0f;
};

// The first three resonances of the mouth for a vowel, in Hz (adult averages).
struct Vowel {
  float f1, f2, f3;
};
inline constexpr Vowel kVowelAh{730, 1090, 2440};
inline constexpr Vowel kVowelEh{530, 1840, 2480};
inline constexpr Vowel kVowelEe{300, 2300, 3000};
inline constexpr Vowel kVowelOh{570, 840, 2410};
inline constexpr Vowel kVowelOo{320, 870, 2240};
inline constexpr Vowel kVowelEr{490, 1350, 1690};

inline Vowel Mix(const Vowel& a, const Vowel& b, float t) {
  return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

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
  // Adds consecutive samples from a start index on, wrapping at the end.
  class Writer {
   public:
    RP_SAMPLE_FN void Add(float value) {
      data_[index_] += value;
      if (++index_ == size_) index_ = 0;
    }

   private:
    friend class LoopBuffer;
    Writer(std::vector<float>& samples, std::size_t index)
        : data_(samples.data()), size_(samples.size()), index_(index % samples.size()) {}
    float* data_;
    std::size_t size_;
    std::size_t index_;
  };

  explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}
  Writer WriterAt(std::size_t index) { return Writer(samples_, index); }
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

#undef RP_SAMPLE_FN

}  // namespace rp::synth
