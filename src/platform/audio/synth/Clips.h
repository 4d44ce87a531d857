#pragma once
// Every sound the game plays, made in code. Each function is deterministic: the same seed
// gives the same samples. Lengths and levels (peak, linear full scale = 1):
//   MakeLiftHit    racquet on shuttle, soft         0.16 s, peak 0.5
//   MakeSmashHit   racquet on shuttle, hard          0.28 s, peak 0.9
//   MakeNetTouch   shuttle brushing the net          0.40 s, peak 0.35
//   MakeClick      menu button                       0.05 s, peak 0.45
//   MakeUmpireCall the umpire's two-syllable call    0.85 s, peak 0.7
//   MakeCheer      the crowd cheering a point        3.2 s,  peak 0.8
//   MakeMurmur     the crowd between points (loops)  6.0 s,  peak 0.4
//   MakeMenuMusic  the main menu's loop              10 s (4 bars at 96 beats a minute), peak 0.7
//   MakeMatchMusic the match's loop                  15 s (8 bars at 128 beats a minute), peak 0.7
// Short, bright sounds are made at 44.1 kHz; the crowd at 22.05 or 32 kHz and the music at
// 32 kHz, where nothing they hold rings higher than half the rate, to keep building them cheap.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace rp::synth {

inline constexpr int kBrightRate = 44100;
inline constexpr int kMusicRate = 32000;
inline constexpr int kCheerRate = 32000;
inline constexpr int kMurmurRate = 22050;

ClipPtr MakeLiftHit(std::uint64_t seed = 11);
ClipPtr MakeSmashHit(std::uint64_t seed = 12);
ClipPtr MakeNetTouch(std::uint64_t seed = 13);
ClipPtr MakeClick(std::uint64_t seed = 14);
ClipPtr MakeUmpireCall(std::uint64_t seed = 15);
ClipPtr MakeCheer(std::uint64_t seed = 16);
ClipPtr MakeMurmur(std::uint64_t seed = 17);
ClipPtr MakeMenuMusic(std::uint64_t seed = 18);
ClipPtr MakeMatchMusic(std::uint64_t seed = 19);

}  // namespace rp::synth
