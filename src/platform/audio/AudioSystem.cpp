/*
 * Keeps a list of the sources with a sound in progress and steps them against Time::unscaledTime.
 * PollEvents advances the back end, and EndFrame then syncs each source and drops those whose Sync
 * returns false. PauseAll notes what it paused in a second list, so ResumeAll wakes only those.
 * Both lists hold plain pointers, so Detach and scene unloading clear them together.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rp {
namespace {

// Writes into only on success, so NaN or infinity leaves the old volume in force; 1.7 is stored as
// 1 and -0.2 as 0. The finite test comes first because clamp would let NaN through.
bool CheckedVolume(float volume, const char* what, float& into) {
  if (!std::isfinite(volume)) {
    Log::Error(std::string("audio: ") + what + " volume is not a number; keeping " + std::to_string(into));
    return false;
  }
  into = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(backend_ && "the audio system needs a back end");
  // With asserts compiled out, a null argument still ends in a silent system, so backend_ can be
  // dereferenced everywhere else.
  if (!backend_) backend_ = std::make_unique<NullBackend>();
  // The mixer's clock starts now, so a sound started before the first frame (a scene that
  // plays on wake) lines up with the game clock like any other.
  backend_->Advance(Time::unscaledTime);
}

AudioSystem::~AudioSystem() {
  for (AudioSource* source : active_) source->Cut();
  active_.clear();
  held_.clear();
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSubsystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetMusicVolume(float volume) { CheckedVolume(volume, "music", musicVolume_); }
void AudioSystem::SetSfxVolume(float volume) { CheckedVolume(volume, "effects", sfxVolume_); }

float AudioSystem::CategoryGain(AudioCategory category) const {
  if (muted_) return 0.0f;
  return category == AudioCategory::Music ? musicVolume_ : sfxVolume_;
}

void AudioSystem::Attach(AudioSource& source) {
  if (std::find(active_.begin(), active_.end(), &source) == active_.end()) active_.push_back(&source);
}

void AudioSystem::Detach(AudioSource& source) {
  std::erase(active_, &source);
  std::erase(held_, &source);
}

void AudioSystem::PauseAll() {
  for (AudioSource* source : active_) {
    // A source that was already paused stays out of held_, so ResumeAll does not wake it.
    if (source->isPaused()) continue;
    source->Pause();
    held_.push_back(source);
  }
}

void AudioSystem::ResumeAll() {
  for (AudioSource* source : held_) source->UnPause();
  held_.clear();
}

void AudioSystem::PollEvents() { backend_->Advance(Time::unscaledTime); }

void AudioSystem::EndFrame() {
  const double now = Time::unscaledTime;
  std::erase_if(active_, [now](AudioSource* source) { return !source->Sync(now); });
}

void AudioSystem::SceneUnloading(Scene&) {
  for (AudioSource* source : active_) source->Cut();
  active_.clear();
  held_.clear();
}

}  // namespace rp
