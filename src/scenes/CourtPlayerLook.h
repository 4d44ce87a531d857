#pragma once
// How a court player looks and sounds: the stylised figure with its animator, which plays the
// states the player asks for and runs or stands between swings, and the racquet's audio
// source with the two hit clips.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "players/CourtPlayerSounds.h"

namespace rp {

class Animator;
class AudioSource;
class CourtPlayerCore;

class CourtPlayerLook : public Component {
 public:
  CourtPlayerCore* player = nullptr;
  Animator* animator = nullptr;
  AudioSource* racquetSound = nullptr;
  ClipPtr liftSound, smashSound;

  // Builds the figure (facing the net) and the audio source on the player's object and hooks
  // the player's animation and sound requests to them.
  static CourtPlayerLook& Attach(CourtPlayerCore& player, const CourtPlayerSounds& sounds);

  void OnFrame() override;
};

}  // namespace rp
