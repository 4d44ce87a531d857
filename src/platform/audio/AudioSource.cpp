#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace rp {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
// Clip seconds; absorbs the rounding of a clock that adds 1/60 s a frame.
constexpr double kEndTolerance = 1e-6;

bool SameParams(const VoiceParams& a, const VoiceParams& b) {
  return a.gain == b.gain && a.pitch == b.pitch && a.loop == b.loop && a.paused == b.paused;
}

}  // namespace

AudioSource::~AudioSource() { EndSound(); }

VoiceParams AudioSource::Params() const {
  VoiceParams params;
  const float ownVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  params.gain = ownVolume * (system_ ? system_->CategoryGain(category) : 1.0f);
  params.pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  params.loop = loop;
  params.paused = paused_;
  return params;
}

void AudioSource::Play() {
  EndSound();
  if (!clip) {
    // Once per source: music components call Play every frame while nothing plays.
    if (!reportedNoClip_) Log::Debug("audio: '" + object().name + "' has no clip to play");
    reportedNoClip_ = true;
    return;
  }
  if (!object().activeInHierarchy() || !enabled()) {
    Log::Debug("audio: '" + object().name + "' is inactive and cannot play");
    return;
  }
  system_ = AudioSystem::Current();
  playing_ = true;
  playingClip_ = clip;
  since_ = Time::unscaledTime;
  positionSince_ = 0.0;
  applied_ = Params();
  if (system_) {
    voice_ = system_->backend().Start(playingClip_, applied_);
    system_->Attach(*this);
  }
}

void AudioSource::Stop() { EndSound(); }

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  const double now = Time::unscaledTime;
  positionSince_ = PositionAt(now);
  since_ = now;
  paused_ = true;
  applied_ = Params();
  if (system_) system_->backend().Update(voice_, applied_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  since_ = Time::unscaledTime;
  applied_ = Params();
  if (system_) system_->backend().Update(voice_, applied_);
}

void AudioSource::EndSound() {
  if (system_) {
    system_->backend().Stop(voice_);
    system_->Detach(*this);
  }
  system_ = nullptr;
  voice_ = 0;
  playing_ = false;
  paused_ = false;
  playingClip_.reset();
}

void AudioSource::Cut() {
  if (system_) system_->backend().Stop(voice_);
  system_ = nullptr;
  voice_ = 0;
  playing_ = false;
  paused_ = false;
  playingClip_.reset();
}

double AudioSource::PositionAt(double now) const {
  if (paused_) return positionSince_;
  return positionSince_ + std::max(0.0, now - since_) * double(applied_.pitch);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (applied_.loop) return true;
  return PositionAt(Time::unscaledTime) < playingClip_->length() - kEndTolerance;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0.0;
  return std::fmod(PositionAt(Time::unscaledTime), playingClip_->length());
}

bool AudioSource::Sync(double now) {
  if (!playing_) return false;
  const VoiceParams wanted = Params();
  if (wanted.pitch != applied_.pitch || wanted.loop != applied_.loop) {
    // Re-base the clock so the part already played keeps the pitch it was played at. A loop
    // switched off finishes the pass it is in, as the mixer does.
    positionSince_ = PositionAt(now);
    if (applied_.loop) positionSince_ = std::fmod(positionSince_, playingClip_->length());
    since_ = now;
  }
  if (!SameParams(wanted, applied_)) {
    applied_ = wanted;
    if (system_) system_->backend().Update(voice_, applied_);
  }
  if (!applied_.loop && PositionAt(now) >= playingClip_->length() - kEndTolerance) {
    // The clock says the sound is over; a real device may still be mixing its last
    // milliseconds, so the voice is let go rather than cut.
    if (system_) system_->backend().Release(voice_);
    system_ = nullptr;
    voice_ = 0;
    playing_ = false;
    playingClip_.reset();
    return false;
  }
  return true;
}

void AudioSource::OnEnable() {
  if (playOnWake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rp
