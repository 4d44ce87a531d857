#pragma once
// The two music players that obey the music option: the menu's and the match's. Each takes the
// audio source on its own object when it starts, then every frame stops it while the option is
// off and starts it from the beginning when the option is on and it is not playing, so turning
// the option on is heard in the next frame and a clip that ends starts again at once.
#include "platform/core/Component.h"

namespace rp {

class AudioSource;
class Object;
class Scene;

// One frame of the switch for a source; a missing source does nothing.
void ApplyMusicSwitch(AudioSource* source);

class MenuMusic : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  AudioSource* menuAudio = nullptr;
};

class MusicOptionGame : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  AudioSource* gameAudio = nullptr;
};

// The menu's music player, ready for the menu scene's builder: an object "MenuMusic" with a
// looping source of the "music_menu" clip and the switch.
Object& AddMenuMusic(Scene& scene);

}  // namespace rp
