#include "platform/audio/synth/MusicBand.h"

#include <cmath>

namespace rp::synth {
namespace {

float Triangle(float turns) { return 4.0f * std::fabs(turns - 0.5f) - 1.0f; }

// Linear attack, flat hold until `hold` seconds, then a linear release; the note's shape.
float AttackHoldRelease(float t, float attack, float hold, float release) {
  if (t < attack) return t / attack;
  if (t < hold) return 1.0f;
  return std::max(0.0f, 1.0f - (t - hold) / release);
}

// The last ~6 ms of a percussive note ramp to zero, so no hit ends on a step.
constexpr float kTailSamples = 200.0f;

float TailFade(std::size_t i, std::size_t count) { return std::min(1.0f, float(count - i) / kTailSamples); }

}  // namespace

MusicBand::MusicBand(LoopBuffer& loop, int rate, double beatsPerMinute, std::uint64_t seed)
    : loop_(loop), rate_(rate), beatSeconds_(60.0 / beatsPerMinute), noise_(seed) {}

// Every note sounds this much after its beat, so the loop point falls just before the
// downbeat's attack, among the previous bar's tails, and never on a drum hit.
constexpr double kLeadIn = 0.01;  // s

std::size_t MusicBand::At(double beat) const { return SamplesFor(beat * beatSeconds_ + kLeadIn, rate_); }

void MusicBand::Pad(double beat, double beats, int midi, float level) {
  constexpr float kAttack = 0.12f, kRelease = 0.5f;
  const float hz = NoteHz(midi), hold = float(beats * beatSeconds_);
  Phasor a(rate_), b(rate_, 0.37f);
  OnePole soften(1800.0f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(hold + kRelease);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate_;
    const float tone = Triangle(a.Next(hz * 0.997f)) + Triangle(b.Next(hz * 1.003f));
    out.Add(level * 0.5f * AttackHoldRelease(t, kAttack, hold, kRelease) * soften.Process(tone));
  }
}

void MusicBand::Bass(double beat, double beats, int midi, float level) {
  constexpr float kRelease = 0.05f;
  const float hz = NoteHz(midi), hold = float(beats * beatSeconds_) * 0.92f;
  Phasor fundamental(rate_), octave(rate_);
  Decay decay(0.4f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(hold + kRelease);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate_;
    const float p = fundamental.Next(hz);
    const float tone = SineTurns(p) + 0.3f * Triangle(p) + 0.2f * SineTurns(octave.Next(2.0f * hz));
    const float envelope = std::min(1.0f, t / 0.004f) * decay.Next() * AttackHoldRelease(t, 0.0f, hold, kRelease);
    out.Add(level * envelope * tone);
  }
}

void MusicBand::Bell(double beat, double beats, int midi, float level) {
  const float hz = NoteHz(midi), hold = float(beats * beatSeconds_);
  constexpr float kTail = 0.6f;
  Phasor p1(rate_), p2(rate_), p3(rate_);
  Decay d1(0.6f, rate_), d2(0.25f, rate_), d3(0.1f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(hold + kTail);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate_;
    const float tone = SineTurns(p1.Next(hz)) * d1.Next() + 0.35f * SineTurns(p2.Next(2.0f * hz)) * d2.Next() +
                       0.12f * SineTurns(p3.Next(3.01f * hz)) * d3.Next();
    // A 3 ms strike, then damped when the next note comes but not cut: the release keeps it smooth.
    out.Add(level * tone * std::min(1.0f, t / 0.003f) * AttackHoldRelease(t, 0.0f, hold, kTail));
  }
}

void MusicBand::Pluck(double beat, int midi, float level) {
  const float hz = NoteHz(midi);
  Phasor phase(rate_);
  OnePole tone(2200.0f, rate_);
  Decay decay(0.09f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(0.3);
  for (std::size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate_;
    const float pulse = phase.Next(hz) < 0.25f ? 1.0f : -0.333f;
    out.Add(level * TailFade(i, count) * std::min(1.0f, t / 0.003f) * decay.Next() * tone.Process(pulse));
  }
}

void MusicBand::Kick(double beat, float level) {
  Phasor phase(rate_);
  Decay sweep(0.035f, rate_, 95.0f), body(0.16f, rate_), click(0.002f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(0.45);
  for (std::size_t i = 0; i < count; ++i) {
    // The skin's pitch drops from 143 Hz to 48 Hz in a few tens of milliseconds.
    const float thump = SineTurns(phase.Next(48.0f + sweep.Next())) * body.Next();
    out.Add(level * TailFade(i, count) * (thump + 0.3f * noise_.Next() * click.Next()));
  }
}

void MusicBand::Snare(double beat, float level) {
  Biquad rattle = Biquad::BandPass(1900.0f, 0.9f, rate_);
  Phasor shell(rate_);
  Decay wires(0.065f, rate_), drum(0.04f, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(0.3);
  for (std::size_t i = 0; i < count; ++i) {
    const float hit =
        1.6f * rattle.Process(noise_.Next()) * wires.Next() + 0.6f * SineTurns(shell.Next(190.0f)) * drum.Next();
    out.Add(level * TailFade(i, count) * hit);
  }
}

void MusicBand::HiHat(double beat, float level, float tau) {
  Biquad sizzle = Biquad::HighPass(7000.0f, 0.7f, rate_);
  Decay decay(tau, rate_);
  auto out = loop_.WriterAt(At(beat));
  const std::size_t count = Samples(6.0 * tau);
  for (std::size_t i = 0; i < count; ++i) out.Add(level * sizzle.Process(noise_.Next()) * decay.Next());
}

}  // namespace rp::synth
