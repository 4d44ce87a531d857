#pragma once
// Which clips a court player's racquet plays: names in the shared clip library, read from
// data/players.toml and handed to the look that owns the audio source.
#include <string>

namespace rp {

struct CourtPlayerSounds {
  std::string liftSound = "hit_soft";    // clip names of the shared clip library
  std::string smashSound = "hit_smash";
};

}  // namespace rp
