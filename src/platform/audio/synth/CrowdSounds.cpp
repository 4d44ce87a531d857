// The crowd. A cheer is a swell: a bed of band-passed noise (many far voices and breath) that
// rises in half a second, holds and dies away, with a couple of dozen near voices yelling
// vowels at their own pitches and a scatter of hand claps. The murmur between points is a
// loop of low babble: a dozen talkers saying syllables at speech rate, muffled by distance.
#include <vector>

#include "platform/audio/synth/Clips.h"
#include "platform/audio/synth/SynthKit.h"

namespace rp::synth {
namespace {

constexpr Vowel kCrowdVowels[] = {kVowelAh, kVowelEh, kVowelOh, kVowelEe, kVowelEr};

// One voice with two formants at a fixed vowel; the cheap voice for crowds.
struct CrowdVoice {
  CrowdVoice(const Vowel& v, int rate)
      : buzz(rate), f1(Biquad::BandPass(v.f1, v.f1 / 100.0f, rate)), f2(Biquad::BandPass(v.f2, v.f2 / 140.0f, rate)) {}
  float Next(float hz) {
    const float source = buzz.Next(hz);
    return f1.Process(source) + 0.5f * f2.Process(source);
  }
  GlottalSource buzz;
  Biquad f1, f2;
};

// 0 -> 1 with zero slope at both ends.
float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

float CheerSwell(float t) {
  constexpr float kRise = 0.5f, kHoldUntil = 1.5f, kDecayTau = 0.55f;
  if (t < kRise) return SmoothStep(t / kRise);
  if (t < kHoldUntil) return 1.0f;
  return std::exp(-(t - kHoldUntil) / kDecayTau);
}

}  // namespace

ClipPtr MakeCheer(std::uint64_t seed) {
  const int rate = kCheerRate;
  constexpr double kSeconds = 3.2;
  std::vector<float> out(SamplesFor(kSeconds, rate));
  Noise noise(seed);

  Biquad bedLow = Biquad::HighPass(400.0f, 0.7f, rate);
  Biquad bedHigh = Biquad::LowPass(4500.0f, 0.7f, rate);
  Biquad bedBody = Biquad::BandPass(1100.0f, 0.7f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float white = noise.Next();
    const float bed = bedHigh.Process(bedLow.Process(white)) + 0.8f * bedBody.Process(white);
    out[i] = 0.35f * CheerSwell(float(i) / rate) * bed;
  }

  constexpr int kVoices = 26;
  for (int v = 0; v < kVoices; ++v) {
    const float start = noise.Range(0.0f, 0.6f);
    const float seconds = noise.Range(0.8f, 2.1f);
    const float pitch = v % 3 == 0 ? noise.Range(240.0f, 420.0f) : noise.Range(140.0f, 260.0f);
    const float level = noise.Range(0.25f, 0.6f);
    const float vibratoHz = noise.Range(4.5f, 7.0f);
    CrowdVoice voice(kCrowdVowels[noise.Index(5)], rate);
    Phasor vibrato(rate, noise.Range(0.0f, 1.0f));
    const std::size_t begin = SamplesFor(start, rate), count = SamplesFor(seconds, rate);
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i) {
      const float u = float(i) / float(count);
      // A yell rises and then falls in pitch.
      const float hz = pitch * (1.0f + 0.15f * SineTurns(0.5f * u)) * (1.0f + 0.03f * SineTurns(vibrato.Next(vibratoHz)));
      const float envelope = SmoothStep(u / 0.12f) * SmoothStep((1.0f - u) / 0.35f);
      out[begin + i] += level * envelope * voice.Next(hz);
    }
  }

  constexpr int kClaps = 70;
  for (int c = 0; c < kClaps; ++c) {
    const float at = noise.Range(0.15f, 2.3f);
    const float level = noise.Range(0.3f, 0.8f) * CheerSwell(at);
    Biquad clap = Biquad::BandPass(noise.Range(900.0f, 1600.0f), 1.4f, rate);
    const std::size_t begin = SamplesFor(at, rate), count = SamplesFor(0.05, rate);
    for (std::size_t i = 0; i < count && begin + i < out.size(); ++i)
      out[begin + i] += level * clap.Process(noise.Next()) * AttackDecay(float(i) / rate, 0.0005f, 0.01f);
  }

  NormalizePeak(out, 0.8f);
  FadeOut(out, 0.3, rate);
  return AudioClip::FromFloat("cheer", std::move(out), rate);
}

ClipPtr MakeMurmur(std::uint64_t seed) {
  const int rate = kMurmurRate;
  constexpr double kSeconds = 6.0;
  LoopBuffer loop(SamplesFor(kSeconds, rate));
  Noise noise(seed);

  constexpr int kTalkers = 14;
  for (int talker = 0; talker < kTalkers; ++talker) {
    const float basePitch = talker % 2 == 0 ? noise.Range(95.0f, 140.0f) : noise.Range(170.0f, 235.0f);
    const float talkerLevel = noise.Range(0.4f, 1.0f);
    // Each talker fills the whole loop once, starting anywhere; syllables past the end wrap.
    float at = noise.Range(0.0f, float(kSeconds));
    const float until = at + float(kSeconds);
    while (at < until) {
      const float seconds = noise.Range(0.10f, 0.26f);
      const float pitch = basePitch * noise.Range(0.9f, 1.12f);
      const float level = talkerLevel * noise.Range(0.5f, 1.0f);
      CrowdVoice voice(kCrowdVowels[noise.Index(5)], rate);
      auto out = loop.WriterAt(SamplesFor(at, rate));
      const std::size_t count = SamplesFor(seconds, rate);
      for (std::size_t i = 0; i < count; ++i) {
        const float u = float(i) / float(count);
        const float hz = pitch * (1.0f - 0.08f * u);  // syllables fall a little
        const float envelope = SineTurns(0.5f * u);
        out.Add(level * envelope * voice.Next(hz));
      }
      at += seconds + (noise.Range(0.0f, 1.0f) < 0.15f ? noise.Range(0.3f, 0.8f) : noise.Range(0.02f, 0.09f));
    }
  }

  std::vector<float> out = loop.Take();
  // A bed of far-off noise under the talkers, then distance: everything muffled.
  std::vector<float> bed(out.size());
  for (float& s : bed) s = noise.Next();
  FilterLoop(bed, Biquad::LowPass(500.0f, 0.7f, rate));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.12f * bed[i];
  FilterLoop(out, Biquad::LowPass(1400.0f, 0.7f, rate));
  NormalizePeak(out, 0.4f);
  return AudioClip::FromFloat("murmur", std::move(out), rate);
}

}  // namespace rp::synth
