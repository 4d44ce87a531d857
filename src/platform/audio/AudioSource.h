#pragma once
// Plays a clip: the game's audio source. Set the fields, then Play():
//   source.clip = clips.Get("hit_smash"); source.volume = 0.9f; source.pitch = 1.2f; source.Play();
//
// isPlaying() comes from the game clock, not from the sound device, so it gives the same
// answer in headless runs, on a machine without a sound card and with a real device. The clock
// is Time::unscaledTime: sound keeps playing at its own speed when the game's time scale
// changes (a paused match still finishes the umpire's call). A non-looping sound is playing
// from Play() until the clock has moved on by the clip's length divided by the pitch; a
// looping one until Stop(). Changes to pitch, volume and loop while playing take effect at the
// end of the frame (Play() applies them at once); a new clip takes effect at the next Play().
// Without an AudioSystem in the engine the clock still answers, but changes wait for Play().
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace rp {

class AudioSource final : public Component {
 public:
  ClipPtr clip;
  float volume = 1.0f;  // 0..1, multiplied by the category's global volume
  float pitch = 1.0f;   // speed factor; clamped to 0.01..10
  bool loop = false;
  // Play as soon as the source is enabled (each time its object becomes active).
  bool playOnWake = false;
  AudioCategory category = AudioCategory::Sfx;

  AudioSource() = default;
  ~AudioSource() override;

  // Starts the clip from its beginning, cutting off a sound this source is still playing.
  // Without a clip nothing plays (one debug line).
  void Play();
  void Stop();
  // Holds the sound where it is, clock and voice both, until UnPause plays on from there.
  // A paused sound still counts as playing. Play() and Stop() end a pause.
  void Pause();
  void UnPause();
  bool isPaused() const { return paused_; }
  bool isPlaying() const;
  // Seconds into the clip (0 when not playing); wraps for a looping sound.
  double time() const;

  VoiceId voice() const { return voice_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  // Clip seconds played at wall-clock second now, with the pitch in force.
  double PositionAt(double now) const;
  VoiceParams Params() const;
  // End of frame: applies changed fields; lets the voice go once the clock says the sound ended.
  // Returns false when the source is no longer playing.
  bool Sync(double now);
  // The system is going away or the scene unloads: silence and forget the voice.
  void Cut();
  void EndSound();

  AudioSystem* system_ = nullptr;
  VoiceId voice_ = 0;
  bool playing_ = false;
  ClipPtr playingClip_;
  double since_ = 0.0;         // wall-clock second the current pitch took effect
  double positionSince_ = 0.0;  // clip seconds played before since_
  VoiceParams applied_;
  bool reportedNoClip_ = false;
  bool paused_ = false;
};

}  // namespace rp
