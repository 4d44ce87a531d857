// The umpire's call: a man's voice calling two syllables, the second held and falling, like
// a line judge's "Ser-vice!" or "Po-int!". A glottal buzz with vibrato goes through three
// formant resonators that glide from vowel to vowel; a short noise burst marks the hard
// consonants at the start and the end.
#include <vector>

#include "platform/audio/synth/Clips.h"
#include "platform/audio/synth/SynthKit.h"

namespace rp::synth {
namespace {

struct Syllable {
  float start, seconds;      // s
  float pitchFrom, pitchTo;  // Hz, glided across the syllable
  Vowel from, to;            // formants glide too
  float level;
};

// Formant bandwidths grow with frequency; Q = centre / bandwidth.
constexpr float kBandwidth[3] = {90.0f, 120.0f, 160.0f};
constexpr float kFormantLevel[3] = {1.0f, 0.55f, 0.3f};
// Re-design the formant filters this often (samples): cheap and smooth enough for speech.
constexpr std::size_t kRetuneEvery = 64;

void RetuneFormants(Biquad (&formants)[3], const Vowel& v, int rate) {
  const float hz[3] = {v.f1, v.f2, v.f3};
  for (int k = 0; k < 3; ++k) formants[k].Retune(Biquad::BandPass(hz[k], hz[k] / kBandwidth[k], rate));
}

void AddBurst(std::vector<float>& out, float at, float seconds, float centreHz, float level, Noise& noise,
              int rate) {
  Biquad filter = Biquad::BandPass(centreHz, 1.0f, rate);
  const std::size_t begin = SamplesFor(at, rate), count = SamplesFor(seconds, rate);
  for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
    const float t = float(i) / rate;
    out[begin + i] += level * filter.Process(noise.Next()) * AttackDecay(t, 0.001f, seconds / 3.0f);
  }
}

}  // namespace

ClipPtr MakeUmpireCall(std::uint64_t seed) {
  const int rate = kBrightRate;
  std::vector<float> out(SamplesFor(0.85, rate));
  Noise noise(seed);
  const Syllable syllables[] = {
      {0.03f, 0.20f, 165.0f, 178.0f, kVowelEr, kVowelEr, 0.8f},
      {0.28f, 0.48f, 182.0f, 128.0f, kVowelAh, kVowelEe, 1.0f},
  };
  for (const Syllable& syl : syllables) {
    GlottalSource buzz(rate);
    Phasor vibrato(rate);
    Biquad formants[3];
    const std::size_t begin = SamplesFor(syl.start, rate), count = SamplesFor(syl.seconds, rate);
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
      const float u = float(i) / float(count);  // 0..1 through the syllable
      if (i % kRetuneEvery == 0) RetuneFormants(formants, Mix(syl.from, syl.to, u * u), rate);
      const float hz = (syl.pitchFrom + (syl.pitchTo - syl.pitchFrom) * u) *
                       (1.0f + 0.012f * SineTurns(vibrato.Next(5.5f)));
      const float source = buzz.Next(hz) + 0.04f * noise.Next();
      float voiced = 0.0f;
      for (int k = 0; k < 3; ++k) voiced += kFormantLevel[k] * formants[k].Process(source);
      // A quick onset, a steady middle and a softer fall: how a called word is shaped.
      const float t = float(i) / rate, left = float(count - i) / rate;
      const float envelope = std::min({1.0f, t / 0.025f, left / 0.08f});
      out[begin + i] += syl.level * envelope * voiced;
    }
  }
  AddBurst(out, 0.0f, 0.03f, 3000.0f, 0.12f, noise, rate);   // the opening consonant
  AddBurst(out, 0.77f, 0.04f, 4500.0f, 0.08f, noise, rate);  // the closing one
  NormalizePeak(out, 0.7f);
  FadeOut(out, 0.02, rate);
  return AudioClip::FromFloat("umpire", std::move(out), rate);
}

}  // namespace rp::synth
