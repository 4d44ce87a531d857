/*
 * Copies the stored options into the statics that the menus and scenes read, taking the default
 * for a key that is absent. The quality level also goes to the engine, and the background choice
 * is returned as well, so the caller can act on it.
 */
#include "progression/SettingsKeys.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "setup/Register.h"

namespace rp {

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
  // The menu and the engine get the same checked value: a stored 7 reaches both as 2, while 0 and
  // 3 pass unchanged.
  QualityOptionMenuStatics::qualityMenu = quality;
  Application::qualityLevel = quality;

  SettingsReadResult result;
  // Presence is reported apart from the value, since a stored false and a missing key would
  // otherwise look alike to the caller.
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
