#pragma once
// The instruments the music loops are played on, writing into a LoopBuffer so that notes
// ringing past the loop's end come back in at its start. Times are in beats from the loop's
// start, levels linear; each instrument is a few oscillators, a filter and an envelope.
#include <cstdint>

#include "platform/audio/synth/SynthKit.h"

namespace rp::synth {

class MusicBand {
 public:
  MusicBand(LoopBuffer& loop, int rate, double beatsPerMinute, std::uint64_t seed);

  // Soft sustained chord tone: two slightly detuned triangles, slow attack, long release.
  void Pad(double beat, double beats, int midi, float level);
  // Round bass note: sine with a little triangle and octave for definition.
  void Bass(double beat, double beats, int midi, float level);
  // Glassy melody note: sine partials that decay like a struck bar.
  void Bell(double beat, double beats, int midi, float level);
  // Bright plucked arpeggio note: a narrow pulse through a low pass.
  void Pluck(double beat, int midi, float level);
  void Kick(double beat, float level);
  void Snare(double beat, float level);
  // tau: decay in seconds; short for a closed hat, longer for an open one.
  void HiHat(double beat, float level, float tau);

  double beatSeconds() const { return beatSeconds_; }

 private:
  std::size_t At(double beat) const;
  std::size_t Samples(double seconds) const { return SamplesFor(seconds, rate_); }

  LoopBuffer& loop_;
  int rate_;
  double beatSeconds_;
  Noise noise_;
};

}  // namespace rp::synth
