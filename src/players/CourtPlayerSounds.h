#pragma once
// Which clips a court player's racquet plays: names in the shared clip library, read from
// data/players.toml ([sounds]) and handed to the look that owns the audio source.
#include <string>

namespace rp {

struct CourtPlayerSounds {
  std::string liftSound;  // clip names of the shared clip library
  std::string smashSound;
};

}  // namespace rp
