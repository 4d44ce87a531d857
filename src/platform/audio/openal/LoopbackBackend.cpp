/*
 * Opens an OpenAL loopback device and pulls mixed samples out of it on demand. Advance turns the
 * clock into a total frame count and has Render mix the frames still owed, which it appends to
 * captured_. Voices, buffers and sources are left to OpenAlBackend, whose Advance runs after the
 * mixing.
 */
#include "platform/audio/openal/LoopbackBackend.h"

#include <AL/alext.h>

#include <cmath>
#include <string>

#include "platform/audio/openal/detail/AlcHandles.h"
#include "platform/core/Log.h"

namespace rp {
namespace {

// Mixing is chunked so a long jump of the clock never asks for one huge buffer at once.
constexpr int kRenderChunk = 4096;

}  // namespace

bool LoopbackBackend::IsAvailable() { return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE; }

std::unique_ptr<LoopbackBackend> LoopbackBackend::Open(int sampleRate) {
  if (!IsAvailable()) {
    Log::Debug("audio: ALC_SOFT_loopback is not available in this OpenAL build");
    return nullptr;
  }
  // The loopback functions belong to an extension, so they are looked up at run time, and all
  // three must be found before a device is opened.
  auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto isFormatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openDevice || !isFormatSupported || !render) {
    Log::Debug("audio: the loopback functions are missing");
    return nullptr;
  }
  ALCdevice* device = openDevice(nullptr);
  if (!device) {
    Log::Debug("audio: the loopback device did not open");
    return nullptr;
  }
  if (isFormatSupported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
    Log::Debug("audio: loopback cannot mix mono float at " + std::to_string(sampleRate) + " Hz");
    // Until the back end is built nothing owns the device, so each failing path from here closes
    // it by hand.
    alcCloseDevice(device);
    return nullptr;
  }
  // No HRTF and no output limiter: tests compare levels, and both would change them.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    Log::Debug("audio: the loopback device refused a context");
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<LoopbackBackend>(new LoopbackBackend(AlcHandles{device, context, render}, sampleRate));
}

LoopbackBackend::LoopbackBackend(const AlcHandles& handles, int sampleRate)
    : OpenAlBackend(handles), sampleRate_(sampleRate) {}

std::vector<float> LoopbackBackend::Render(int frames) {
  // A negative count becomes an empty result, and the loop below then does nothing.
  std::vector<float> out(std::size_t(std::max(frames, 0)));
  MakeCurrent();
  for (std::size_t done = 0; done < out.size();) {
    // 10000 frames are mixed as 4096, 4096 and 1808.
    const int chunk = int(std::min<std::size_t>(kRenderChunk, out.size() - done));
    alc().render(alc().device, out.data() + done, chunk);
    done += std::size_t(chunk);
  }
  return out;
}

void LoopbackBackend::Advance(double unscaledSeconds) {
  if (!clockStarted_) {
    clockStarted_ = true;
    clockOrigin_ = unscaledSeconds;
  }
  // Counted from the origin rather than summed per frame, so rounding errors do not pile up. At
  // 44100 Hz, half a second after the origin gives 22050; with 21315 already mixed, 735 are
  // rendered now.
  const long long target = std::llround((unscaledSeconds - clockOrigin_) * sampleRate_);
  // The first call, or a clock that stands still or steps back, mixes nothing.
  if (target > clockFrames_) {
    const auto mixed = Render(int(target - clockFrames_));
    captured_.insert(captured_.end(), mixed.begin(), mixed.end());
    clockFrames_ = target;
  }
  // Clean-up follows the mixing, so a released voice that ended in this stretch is freed in the
  // same call.
  OpenAlBackend::Advance(unscaledSeconds);
}

}  // namespace rp
