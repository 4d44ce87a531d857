/*
 * Keeps a music source in step with the shared menuMusic option by polling: each component looks
 * up its source once at start and passes it to ApplyMusicSwitch every frame, so code that changes
 * the option need not notify anyone.
 */
#include "presentation/MusicSwitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/synth/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "setup/Register.h"

namespace rp {

void ApplyMusicSwitch(AudioSource* source) {
  if (!source) return;
  // The isPlaying checks make the call repeatable: only a mismatch between option and source leads
  // to Stop or Play, so a playing clip is not restarted every frame.
  if (!MusicOptionMenuStatics::menuMusic) {
    if (source->isPlaying()) source->Stop();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

void MenuMusic::OnStart() {
  menuAudio = object().GetComponent<AudioSource>();
  if (!menuAudio) Log::Debug("MenuMusic: no audio source on " + object().name);
}

void MenuMusic::OnFrame() { ApplyMusicSwitch(menuAudio); }

void MusicOptionGame::OnStart() {
  gameAudio = object().GetComponent<AudioSource>();
  if (!gameAudio) Log::Debug("MusicOptionGame: no audio source on " + object().name);
}

void MusicOptionGame::OnFrame() { ApplyMusicSwitch(gameAudio); }

Object& AddMenuMusic(Scene& scene) {
  Object& holder = scene.CreateObject("MenuMusic");
  auto& source = holder.AddComponent<AudioSource>();
  source.clip = ClipLibrary::Shared().Get("music_menu");
  source.loop = true;
  source.volume = 0.55f;
  source.category = AudioCategory::Music;
  holder.AddComponent<MenuMusic>();
  return holder;
}

}  // namespace rp
