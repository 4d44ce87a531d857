/*
 * Turns voice ids into OpenAL sources and clips into OpenAL buffers. Start finds or uploads the
 * clip's buffer, takes a source from a pool, sets its parameters and files both under a new id;
 * the other calls look that id up and ignore one they don't know. Stop gives the source back at
 * once, while Release only marks the voice, so that RecycleFinished can collect it after its last
 * samples. Calls that reach OpenAL make this back end's context current first.
 */
#include "platform/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/audio/openal/detail/AlcHandles.h"
#include "platform/core/Log.h"

namespace rp {
namespace {

// OpenAL Soft mixes at most 256 mono sources by default; keep one spare for safety.
constexpr std::size_t kMaxSources = 255;
// OpenAL Soft clamps pitch to this range anyway; clamping here keeps our numbers honest.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;

std::string AlErrorText(ALenum error) {
  switch (error) {
    case AL_INVALID_NAME: return "invalid name";
    case AL_INVALID_ENUM: return "invalid enum";
    case AL_INVALID_VALUE: return "invalid value";
    case AL_INVALID_OPERATION: return "invalid operation";
    case AL_OUT_OF_MEMORY: return "out of memory";
    default: return "error " + std::to_string(error);
  }
}

// The header names sources and buffers without OpenAL's types.
static_assert(std::is_same_v<ALuint, unsigned int>);

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefaultDevice() {
  // The sound libraries write their own complaints straight to stderr while a device opens
  // ("ALSA lib ... Unknown PCM default", "AL lib: (EE) ..."); OpenAudio catches them for the
  // log and says in one line what they mean.
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    Log::Error("audio: the sound device opened but refused a context");
    alcCloseDevice(device);
    return nullptr;
  }
  // Plain new, because the constructor is protected and make_unique cannot reach it. Device and
  // context belong to the back end from here on.
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(AlcHandles{device, context, nullptr}));
}

OpenAlBackend::OpenAlBackend(const AlcHandles& handles) : alc_(std::make_unique<AlcHandles>(handles)) {
  // The extension query and the listener gain below act on the current context, so this has to
  // come first.
  alcMakeContextCurrent(alc_->context);
  floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  alListenerf(AL_GAIN, 1.0f);
}

// Order matters: a buffer still attached to a source cannot be deleted, so sources go first,
// playing and pooled alike. The context is then made non-current before it is destroyed, and the
// device closes last.
OpenAlBackend::~OpenAlBackend() {
  MakeCurrent();
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    alDeleteSources(1, &voice.source);
  }
  voices_.clear();
  if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
  for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(alc_->context);
  alcCloseDevice(alc_->device);
}

void OpenAlBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != alc_->context) alcMakeContextCurrent(alc_->context);
}

ALuint OpenAlBackend::BufferFor(const ClipPtr& clip) {
  auto found = buffers_.find(clip->serial());
  if (found != buffers_.end()) return found->second.id;
  // Clears any older error, so the check below reports only what alGenBuffers did.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error("audio: no buffer for clip '" + clip->name() + "': " + AlErrorText(error));
    return 0;
  }
  if (floatBuffers_) {
    // Sizes are in bytes: 2205 samples are 8820 bytes as floats and 4410 as 16-bit. OpenAL copies
    // the data, so the temporary pcm may die afterwards.
    const auto& samples = clip->samples();
    alBufferData(id, AL_FORMAT_MONO_FLOAT32, samples.data(), ALsizei(samples.size() * sizeof(float)),
                 clip->sampleRate());
  } else {
    const auto pcm = clip->ToPcm16();
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
  }
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error("audio: clip '" + clip->name() + "' did not upload: " + AlErrorText(error));
    alDeleteBuffers(1, &id);
    return 0;
  }
  // Filed only after a successful upload, so a clip that failed is tried again at its next Start.
  buffers_[clip->serial()] = Buffer{id, clip};
  return id;
}

// Returns 0 when no source can be had. Sources are reused, not deleted, until the back end goes,
// so sourcesMade_ only grows: with 255 made and all of them in voices, the next request fails.
ALuint OpenAlBackend::TakeSource() {
  if (!freeSources_.empty()) {
    const ALuint source = freeSources_.back();
    freeSources_.pop_back();
    return source;
  }
  if (sourcesMade_ >= kMaxSources) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++sourcesMade_;
  // A 2D voice: on the listener, no distance attenuation.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

void OpenAlBackend::ReturnSource(ALuint source) {
  alSourceStop(source);
  // Detaching the buffer lets FreeUnusedBuffers delete it later.
  alSourcei(source, AL_BUFFER, 0);
  freeSources_.push_back(source);
}

void OpenAlBackend::Apply(ALuint source, const VoiceParams& params) {
  alSourcef(source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
  alSourcef(source, AL_PITCH, std::clamp(params.pitch, kMinPitch, kMaxPitch));
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  // The state is read first because alSourcePlay on a playing source would restart it from the
  // beginning. A stopped source matches neither case, so an update cannot revive a finished sound.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (params.paused && state == AL_PLAYING) alSourcePause(source);
  if (!params.paused && state == AL_PAUSED) alSourcePlay(source);
}

VoiceId OpenAlBackend::Start(const ClipPtr& clip, const VoiceParams& params) {
  if (!clip) return 0;
  MakeCurrent();
  // Before TakeSource, so sources of released voices that have ended can serve this sound.
  RecycleFinished();
  const ALuint buffer = BufferFor(clip);
  if (buffer == 0) return 0;
  const ALuint source = TakeSource();
  if (source == 0) {
    if (!sourceLimitLogged_) Log::Error("audio: out of voices; further sounds play silently");
    sourceLimitLogged_ = true;
    return 0;
  }
  alSourcei(source, AL_BUFFER, ALint(buffer));
  Apply(source, params);
  alSourcePlay(source);
  // Apply ran before the source was playing and so could not pause it; a voice that starts paused
  // is paused here.
  if (params.paused) alSourcePause(source);
  // A counter rather than the source name, which is reused: an old id cannot reach a newer sound.
  const VoiceId id = next_++;
  voices_[id] = Voice{source, clip, false};
  return id;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  MakeCurrent();
  Apply(found->second.source, params);
}

void OpenAlBackend::Stop(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  MakeCurrent();
  ReturnSource(found->second.source);
  voices_.erase(found);
}

void OpenAlBackend::Release(VoiceId voice) {
  auto found = voices_.find(voice);
  if (found != voices_.end()) found->second.released = true;
}

bool OpenAlBackend::IsVoicePlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlBackend::RecycleFinished() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    ALint state = AL_STOPPED;
    if (it->second.released) alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // An unreleased voice stays even after its source stops, because its owner still holds the id
    // and must call Stop or Release.
    if (it->second.released && state != AL_PLAYING) {
      ReturnSource(it->second.source);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::FreeUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // A voice holds its clip, so an expired clip means no source still uses the buffer.
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::Advance(double) {
  MakeCurrent();
  // Recycling first drops the finished voices' hold on their clips, so a clip nobody else keeps
  // expires in time for its buffer to be freed in the same call.
  RecycleFinished();
  FreeUnusedBuffers();
}

}  // namespace rp
