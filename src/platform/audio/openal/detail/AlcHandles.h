#pragma once
// What an OpenAL back end holds of OpenAL itself. Private to the OpenAL back end: only its
// own .cpp files include this, so the public headers need no OpenAL include.
#include <AL/alc.h>
#include <AL/alext.h>

namespace rp {

struct AlcHandles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // The loopback device's mixer (ALC_SOFT_loopback); nullptr on a sound card.
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

}  // namespace rp
