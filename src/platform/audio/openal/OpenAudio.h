#pragma once
// Picks the game's audio back end: the sound device through OpenAL in a windowed run, the
// null back end in headless runs or when no device opens. The audio system itself knows no
// back end, so the simulation links without OpenAL.
#include <memory>

#include "platform/audio/AudioSystem.h"

namespace rp {

// Headless: the null back end. Otherwise the default sound device, or the null back end with
// AudioSystem::kSilentNotice, once, when no device opens (naming the log file, when there is
// one: the sound libraries' own messages from the attempt are in it).
std::unique_ptr<AudioSystem> OpenAudio(bool headless);

}  // namespace rp
