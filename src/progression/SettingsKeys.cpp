/*
 * Copies the stored options into the register's statics, falling back to the default where a key
 * is absent or a number is not on offer. ReadSettingsIntoRegister sets both volumes before it
 * calls ApplyVolumes, which takes its levels from the register and not from arguments. A rejected
 * number is replaced in the register only; nothing here writes to the store.
 */
#include "progression/SettingsKeys.h"

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "setup/Register.h"

namespace rp {

// The remainder alone would let -10 and 110 through, hence the range tests; 95 is in range but
// fails on its remainder of 5.
bool IsVolumeOnOffer(int percent) {
  return percent >= 0 && percent <= 100 && percent % SettingsKeys::kVolumeStep == 0;
}

void ApplyVolumes() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Dividing as floats keeps the fraction: 70 becomes 0.7, where integer division would give 0 for
  // every volume below 100.
  audio->SetMusicVolume(float(MusicOptionMenuStatics::musicVolume) / 100.0f);
  audio->SetSfxVolume(float(MusicOptionMenuStatics::effectsVolume) / 100.0f);
}

SettingsReadResult ReadSettingsIntoRegister() {
  SettingsStore& store = SettingsStore::Instance();
  MusicOptionMenuStatics::menuMusic =
      store.HasKey(SettingsKeys::kMusic) ? store.GetBool(SettingsKeys::kMusic, SettingsKeys::kMusicDefault)
                                         : SettingsKeys::kMusicDefault;
  SinglePlayerCameraStatics::altCamera =
      store.HasKey(SettingsKeys::kCamera) ? store.GetBool(SettingsKeys::kCamera, SettingsKeys::kCameraDefault)
                                          : SettingsKeys::kCameraDefault;
  int quality = store.HasKey(SettingsKeys::kQuality) ? store.GetInt(SettingsKeys::kQuality, SettingsKeys::kQualityDefault)
                                                     : SettingsKeys::kQualityDefault;
  if (quality < 0 || quality > 3) {
    // The engine has levels 0..3 only; a hand-edited file must not pick a missing one.
    Log::Error("settings: qualityLevel " + std::to_string(quality) + " is not 0..3; using 2");
    quality = SettingsKeys::kQualityDefault;
  }
  QualityOptionMenuStatics::qualityMenu = quality;
  // A stored 55 is not rounded to a neighbour: it is logged and becomes 100.
  const auto volume = [&store](const char* key) {
    const int percent = store.HasKey(key) ? store.GetInt(key, SettingsKeys::kVolumeDefault) : SettingsKeys::kVolumeDefault;
    if (IsVolumeOnOffer(percent)) return percent;
    Log::Error(std::string("settings: ") + key + " " + std::to_string(percent) + " is not 0..100 in steps of 10; using 100");
    return SettingsKeys::kVolumeDefault;
  };
  MusicOptionMenuStatics::musicVolume = volume(SettingsKeys::kMusicVolume);
  MusicOptionMenuStatics::effectsVolume = volume(SettingsKeys::kEffectsVolume);
  ApplyVolumes();
  Application::qualityLevel = quality;

  SettingsReadResult result;
  // A missing key and a stored false both leave staticBackground false; only staticBackKeyPresent
  // tells the caller which it was.
  if (store.HasKey(SettingsKeys::kStaticBack)) {
    result.staticBackKeyPresent = true;
    result.staticBack = store.GetBool(SettingsKeys::kStaticBack, SettingsKeys::kStaticBackDefault);
    BackgroundOptionMenuStatics::staticBackground = result.staticBack;
  } else {
    BackgroundOptionMenuStatics::staticBackground = false;
  }
  return result;
}

}  // namespace rp
