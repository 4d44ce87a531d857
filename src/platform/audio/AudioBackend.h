#pragma once
// What the audio system needs from a sound output: start a clip on a voice, change its gain,
// pitch and looping, stop it, and let it finish. The AudioSystem owns one back end:
//   OpenAlBackend  the default sound device
//   LoopbackBackend OpenAL mixing into memory, for tests that inspect samples
//   NullBackend    headless runs and machines without a sound device
// Whether a source is playing is decided by the game clock (see AudioSource.h), never by a
// back end, so every back end gives the game the same answers.
#include <cstdint>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace rp {

// 0 means "no voice" (the back end could not start one); every call accepts it.
using VoiceId = std::uint64_t;

struct VoiceParams {
  float gain = 1.0f;   // linear, 0..1, already multiplied by the category volume and mute
  float pitch = 1.0f;  // playback speed factor, > 0
  bool loop = false;
  bool paused = false;  // held where it is; taking it off plays on from there
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  // True when voices really produce samples (a device or the loopback mixer).
  virtual bool producesSound() const = 0;

  // Starts the clip from its beginning at once.
  virtual VoiceId Start(const ClipPtr& clip, const VoiceParams& params) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  // Silences the voice now and frees it.
  virtual void Stop(VoiceId voice) = 0;
  // The game no longer needs the voice: it plays out whatever is left and is then freed.
  virtual void Release(VoiceId voice) = 0;
  // The back end's own view (for diagnostics and tests): the voice still makes sound.
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  // Once per frame, with the wall-clock seconds of the frame (Time::unscaledTime):
  // frees finished voices; the loopback mixer renders up to that time.
  virtual void Advance(double unscaledSeconds) = 0;
};

}  // namespace rp
