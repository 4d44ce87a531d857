#pragma once
// The audio subsystem: owns the back end, the global music and effects volumes and the mute
// switch that the settings menu changes, and keeps every playing AudioSource in step with its
// voice once per frame.
//
// Frame hooks: PollEvents lets the back end catch up with the frame's clock (the loopback
// mixer renders there, before any component starts a sound); EndFrame pushes volume, pitch
// and loop changes to the voices and lets finished sounds go.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Subsystem.h"

namespace rp {

class AudioSource;

// Which global volume a source obeys.
enum class AudioCategory { Sfx, Music };

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // What a person is told, once, when no sound device opens (OpenAudio.h).
  static constexpr const char* kSilentNotice = "No sound device found: the game plays silently.";
  // The engine's audio system, or nullptr when there is no engine or it has none.
  static AudioSystem* Current();

  AudioBackend& backend() { return *backend_; }

  // 0..1; values outside are clamped, a value that is not a number is logged and ignored.
  void SetMusicVolume(float volume);
  void SetSfxVolume(float volume);
  void SetMuted(bool muted) { muted_ = muted; }
  float musicVolume() const { return musicVolume_; }
  float sfxVolume() const { return sfxVolume_; }
  bool muted() const { return muted_; }
  // What a source of that category is multiplied by: its volume, or 0 when muted.
  float CategoryGain(AudioCategory category) const;

  // Holds every sound playing now (a paused match); sounds started afterwards play as usual.
  // ResumeAll plays on those that were held and are still there.
  void PauseAll();
  void ResumeAll();

  // Sources with a sound in progress (for tests and diagnostics).
  std::size_t activeSources() const { return active_.size(); }

  void PollEvents() override;
  void EndFrame() override;
  void SceneUnloading(Scene&) override;

 private:
  friend class AudioSource;
  void Attach(AudioSource& source);
  void Detach(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
  bool muted_ = false;
  std::vector<AudioSource*> active_;
  std::vector<AudioSource*> held_;  // paused by PauseAll
};

}  // namespace rp
