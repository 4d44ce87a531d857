// The two music loops. Each is a few bars of chords, bass, drums and a melody line, written
// into a loop buffer so the last bar runs straight into the first without a seam.
//   menu:  calm, C major, I-vi-IV-V, 96 beats a minute, 4 bars = 10 s
//   match: driving, A minor, i-VI-III-VII, 128 beats a minute, 8 bars = 15 s
#include <array>
#include <vector>

#include "platform/audio/synth/Clips.h"
#include "platform/audio/synth/MusicBand.h"

namespace rp::synth {
namespace {

constexpr int kBeatsPerBar = 4;

struct Chord {
  std::array<int, 3> tones;  // MIDI notes around middle C
  int bass;                  // MIDI note of the root in the bass
};

struct MelodyNote {
  int bar;
  double beat, beats;
  int midi;
};

ClipPtr Finish(const char* name, LoopBuffer& loop) {
  std::vector<float> out = loop.Take();
  // Glue: a touch of saturation rounds the drum peaks before the level is set.
  NormalizePeak(out, 1.0f);
  Saturate(out, 1.3f);
  NormalizePeak(out, 0.7f);
  return AudioClip::FromFloat(name, std::move(out), kMusicRate);
}

std::size_t LoopSamples(int bars, double beatsPerMinute) {
  return SamplesFor(bars * kBeatsPerBar * 60.0 / beatsPerMinute, kMusicRate);
}

// The drums play the same bar over and over, like a drum machine: one bar is rendered (its
// last hits ringing into its own start, as they do into the next bar) and laid end to end.
void AddEveryBar(LoopBuffer& loop, LoopBuffer& bar) {
  const std::vector<float>& pattern = bar.samples();
  std::vector<float>& out = loop.samples();
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += pattern[i % pattern.size()];
}

}  // namespace

ClipPtr MakeMenuMusic(std::uint64_t seed) {
  constexpr double kTempo = 96.0;
  constexpr int kBars = 4;
  const Chord chords[kBars] = {
      {{60, 64, 67}, 48},  // C
      {{60, 64, 69}, 45},  // Am
      {{60, 65, 69}, 41},  // F
      {{59, 62, 67}, 43},  // G
  };
  const MelodyNote melody[] = {
      {0, 0, 1, 76}, {0, 1, 0.5, 79}, {0, 1.5, 0.5, 76}, {0, 2, 1, 74}, {0, 3, 1, 72},
      {1, 0, 1, 72}, {1, 1, 0.5, 76}, {1, 1.5, 1.5, 81}, {1, 3, 1, 79},
      {2, 0, 1, 77}, {2, 1, 0.5, 81}, {2, 1.5, 0.5, 77}, {2, 2, 1, 76}, {2, 3, 1, 72},
      {3, 0, 1.5, 74}, {3, 1.5, 0.5, 71}, {3, 2, 1, 74}, {3, 3, 1, 79},
  };
  LoopBuffer loop(LoopSamples(kBars, kTempo));
  MusicBand band(loop, kMusicRate, kTempo, seed);
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * kBeatsPerBar;
    const Chord& chord = chords[bar];
    for (int tone : chord.tones) band.Pad(at, kBeatsPerBar, tone, 0.16f);
    band.Bass(at, 2.0, chord.bass, 0.55f);
    band.Bass(at + 2.0, 1.5, chord.bass, 0.5f);
    band.Bass(at + 3.5, 0.5, chord.bass + 7, 0.4f);  // the fifth leads to the next bar
  }
  LoopBuffer drumBar(LoopSamples(1, kTempo));
  MusicBand drums(drumBar, kMusicRate, kTempo, seed + 1);
  drums.Kick(0.0, 0.6f);
  drums.Kick(2.0, 0.5f);
  drums.Snare(1.0, 0.22f);
  drums.Snare(3.0, 0.22f);
  for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth)
    drums.HiHat(0.5 * eighth, eighth % 2 ? 0.12f : 0.08f, 0.03f);
  AddEveryBar(loop, drumBar);
  for (const MelodyNote& note : melody) band.Bell(note.bar * kBeatsPerBar + note.beat, note.beats, note.midi, 0.22f);
  return Finish("music_menu", loop);
}

ClipPtr MakeMatchMusic(std::uint64_t seed) {
  constexpr double kTempo = 128.0;
  constexpr int kBars = 8;
  const Chord chords[4] = {
      {{57, 60, 64}, 45},  // Am
      {{57, 60, 65}, 41},  // F
      {{55, 60, 64}, 48},  // C
      {{55, 59, 62}, 43},  // G
  };
  // Eighth-note bass figure, in semitones above the root.
  constexpr int kBassFigure[8] = {0, 0, 12, 0, 0, 7, 12, 0};
  // Sixteenth-note arpeggio over the chord tones and the root an octave up.
  constexpr int kArpeggio[6] = {0, 1, 2, 3, 2, 1};

  LoopBuffer loop(LoopSamples(kBars, kTempo));
  MusicBand band(loop, kMusicRate, kTempo, seed);
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = bar * kBeatsPerBar;
    const Chord& chord = chords[bar / 2];
    if (bar % 2 == 0)
      for (int tone : chord.tones) band.Pad(at, 2 * kBeatsPerBar, tone, 0.12f);
    for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth)
      band.Bass(at + 0.5 * eighth, 0.5, chord.bass + kBassFigure[eighth], eighth % 2 ? 0.4f : 0.5f);
    if (bar == kBars - 1)  // a snare fill back into the top of the loop
      for (int k = 1; k < 4; ++k) band.Snare(at + 3.0 + 0.25 * k, 0.2f + 0.08f * k);
    if (bar >= kBars / 2) {
      const int tones[4] = {chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2] + 12, chord.tones[0] + 24};
      for (int sixteenth = 0; sixteenth < 4 * kBeatsPerBar; ++sixteenth)
        band.Pluck(at + 0.25 * sixteenth, tones[kArpeggio[sixteenth % 6]], 0.1f);
    }
  }
  LoopBuffer drumBar(LoopSamples(1, kTempo));
  MusicBand drums(drumBar, kMusicRate, kTempo, seed + 1);
  for (int beat = 0; beat < kBeatsPerBar; ++beat) drums.Kick(beat, 0.75f);
  drums.Snare(1.0, 0.45f);
  drums.Snare(3.0, 0.45f);
  for (int sixteenth = 0; sixteenth < 4 * kBeatsPerBar; ++sixteenth) {
    if (sixteenth == 14) continue;  // room for the open hat
    drums.HiHat(0.25 * sixteenth, sixteenth % 2 ? 0.06f : (sixteenth % 4 ? 0.11f : 0.08f), 0.025f);
  }
  drums.HiHat(3.5, 0.12f, 0.1f);
  AddEveryBar(loop, drumBar);
  return Finish("music_match", loop);
}

}  // namespace rp::synth
