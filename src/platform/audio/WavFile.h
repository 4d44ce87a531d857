#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, for listening to what the synth makes.
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace rp {

// False (with an error line) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace rp
