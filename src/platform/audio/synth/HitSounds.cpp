// Short impacts: the racquet on the shuttle, the shuttle on the net, the menu click.
// A racquet hit is three things at once: a broadband crack of the frame meeting the feathers
// (a few milliseconds of high-passed noise), the strings ringing (two damped partials
// between 1 and 3 kHz) and a short low knock of the frame. The smash has a sharper, longer
// crack, higher and longer ringing strings, an air tail, and is driven into gentle saturation.
#include <vector>

#include "platform/audio/synth/Clips.h"
#include "platform/audio/synth/SynthKit.h"

namespace rp::synth {
namespace {

struct HitRecipe {
  const char* name;
  double seconds;
  float crackHighPassHz, crackTau, crackLevel;
  float stringHz, stringEndHz, stringTau, stringLevel;  // the first partial glides to stringEndHz
  float bodyHz, bodyTau, bodyLevel;
  float airLevel;  // band-passed noise tail
  float saturation;  // 0: none
  float peak;
};

ClipPtr MakeHit(const HitRecipe& r, std::uint64_t seed) {
  const int rate = kBrightRate;
  std::vector<float> out(SamplesFor(r.seconds, rate));
  Noise noise(seed);
  Biquad crackFilter = Biquad::HighPass(r.crackHighPassHz, 0.7f, rate);
  Biquad airFilter = Biquad::BandPass(3200.0f, 0.8f, rate);
  Phasor stringPhase(rate), upperPhase(rate), bodyPhase(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / rate;
    const float white = noise.Next();
    const float crack = crackFilter.Process(white) * AttackDecay(t, 0.0002f, r.crackTau);
    const float glide = r.stringEndHz + (r.stringHz - r.stringEndHz) * std::exp(-t / 0.02f);
    const float strings = (SineTurns(stringPhase.Next(glide)) + 0.45f * SineTurns(upperPhase.Next(1.71f * r.stringHz))) *
                          AttackDecay(t, 0.0004f, r.stringTau);
    const float body = SineTurns(bodyPhase.Next(r.bodyHz)) * AttackDecay(t, 0.0008f, r.bodyTau);
    const float air = airFilter.Process(white) * AttackDecay(t, 0.002f, 0.05f);
    out[i] = r.crackLevel * crack + r.stringLevel * strings + r.bodyLevel * body + r.airLevel * air;
  }
  if (r.saturation > 0.0f) {
    NormalizePeak(out, 1.0f);
    Saturate(out, r.saturation);
  }
  NormalizePeak(out, r.peak);
  FadeOut(out, 0.015, rate);
  return AudioClip::FromFloat(r.name, std::move(out), rate);
}

}  // namespace

ClipPtr MakeLiftHit(std::uint64_t seed) {
  const HitRecipe soft{"hit_soft", 0.16, 2500.0f, 0.0035f, 0.8f, 1250.0f, 1200.0f, 0.020f, 0.45f,
                       420.0f, 0.012f, 0.45f, 0.05f, 0.0f, 0.5f};
  return MakeHit(soft, seed);
}

ClipPtr MakeSmashHit(std::uint64_t seed) {
  const HitRecipe smash{"hit_smash", 0.28, 1200.0f, 0.0070f, 1.0f, 2000.0f, 1650.0f, 0.035f, 0.55f,
                        230.0f, 0.020f, 0.55f, 0.30f, 2.5f, 0.9f};
  return MakeHit(smash, seed);
}

ClipPtr MakeNetTouch(std::uint64_t seed) {
  // The net is soft mesh: no ring, no crack. A few muffled brushes of the cord and mesh in
  // quick succession, each quieter than the last, over a dull low thud.
  const int rate = kBrightRate;
  std::vector<float> out(SamplesFor(0.40, rate));
  Noise noise(seed);
  Biquad dull = Biquad::LowPass(900.0f, 0.7f, rate);
  Biquad rustle = Biquad::BandPass(380.0f, 1.2f, rate);
  struct Brush {
    float at, level;
  };
  std::vector<Brush> brushes;
  float at = 0.0f, level = 1.0f;
  for (int i = 0; i < 6; ++i) {
    brushes.push_back({at, level * noise.Range(0.8f, 1.0f)});
    at += noise.Range(0.025f, 0.055f);
    level *= 0.68f;
  }
  Phasor thud(rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / rate;
    float envelope = 0.0f;
    for (const Brush& b : brushes) envelope += b.level * AttackDecay(t - b.at, 0.004f, 0.03f);
    const float white = noise.Next();
    out[i] = envelope * (0.6f * dull.Process(white) + 0.8f * rustle.Process(white)) +
             0.25f * SineTurns(thud.Next(140.0f)) * AttackDecay(t, 0.003f, 0.04f);
  }
  NormalizePeak(out, 0.35f);
  FadeOut(out, 0.03, rate);
  return AudioClip::FromFloat("net", std::move(out), rate);
}

ClipPtr MakeClick(std::uint64_t seed) {
  // A crisp, tiny tick: a damped 3.2 kHz ping with its lower octave and a noise edge.
  const int rate = kBrightRate;
  std::vector<float> out(SamplesFor(0.05, rate));
  Noise noise(seed);
  Biquad edge = Biquad::HighPass(4000.0f, 0.7f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = float(i) / rate;
    const float ping = SineTurns(3200.0f * t) * AttackDecay(t, 0.0002f, 0.004f) +
                       0.5f * SineTurns(1600.0f * t) * AttackDecay(t, 0.0002f, 0.006f);
    out[i] = ping + 0.5f * edge.Process(noise.Next()) * AttackDecay(t, 0.0001f, 0.0015f);
  }
  NormalizePeak(out, 0.45f);
  FadeOut(out, 0.005, rate);
  return AudioClip::FromFloat("click", std::move(out), rate);
}

}  // namespace rp::synth
