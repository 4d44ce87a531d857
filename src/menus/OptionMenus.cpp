/*
 * Each option button changes a value held in memory, rewrites its caption and saves the setting at
 * once. The OnStart methods of the option menus only show what is already in memory, so saved
 * settings must be restored before they run. Volume, quality and background changes are also
 * applied immediately. The focus components further down keep an item selected for keyboard and
 * pad, working through the current EventSystem, and SecretButton shows its object by career level.
 */
#include "menus/OptionMenus.h"

#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "progression/SettingsKeys.h"

namespace rp {
namespace {

void Show(Text* label, const std::string& caption) {
  if (label) label->text = caption;
}

// Saves straight after the set, so the choice does not depend on a later save.
void SaveBool(const char* key, bool value) {
  SettingsStore& store = SettingsStore::Instance();
  store.SetBool(key, value);
  store.Save();
}

constexpr std::array<const char*, 4> kQualityCaptions{"QUALITY: LOW", "QUALITY: MEDIUM", "QUALITY: HIGH",
                                                      "QUALITY: ULTRA"};

}  // namespace

std::string MusicOptionMenu::Caption(bool on) { return on ? "MUSIC (ENABLED)" : "MUSIC (DISABLED)"; }
void MusicOptionMenu::OnStart() { Show(musicText, Caption(menuMusic)); }
void MusicOptionMenu::MusicModifier() {
  menuMusic = !menuMusic;
  Show(musicText, Caption(menuMusic));
  SaveBool(SettingsKeys::kMusic, menuMusic);
}

std::string VolumeOptionMenu::Caption(const char* what, int percent) {
  return std::string(what) + " VOLUME: " + std::to_string(percent) + "%";
}
// Steps down by kVolumeStep until 0, then returns to the default. A value that is not on offer
// also goes to the default, so the subtraction starts only from a valid step.
int VolumeOptionMenu::NextVolume(int percent) {
  if (!IsVolumeOnOffer(percent) || percent == 0) return SettingsKeys::kVolumeDefault;
  return percent - SettingsKeys::kVolumeStep;
}
void VolumeOptionMenu::OnStart() {
  Show(musicVolumeText, Caption("MUSIC", MusicOptionMenuStatics::musicVolume));
  Show(effectsVolumeText, Caption("EFFECTS", MusicOptionMenuStatics::effectsVolume));
}
void VolumeOptionMenu::MusicVolumeModifier() {
  int& volume = MusicOptionMenuStatics::musicVolume;
  volume = NextVolume(volume);
  Show(musicVolumeText, Caption("MUSIC", volume));
  ApplyVolumes();
  SettingsStore& store = SettingsStore::Instance();
  store.SetInt(SettingsKeys::kMusicVolume, volume);
  store.Save();
}
void VolumeOptionMenu::EffectsVolumeModifier() {
  int& volume = MusicOptionMenuStatics::effectsVolume;
  volume = NextVolume(volume);
  Show(effectsVolumeText, Caption("EFFECTS", volume));
  ApplyVolumes();
  // Played after ApplyVolumes, so the player hears the new level.
  if (sample) sample->Play();
  SettingsStore& store = SettingsStore::Instance();
  store.SetInt(SettingsKeys::kEffectsVolume, volume);
  store.Save();
}

std::string CameraOptionMenu::Caption(bool sideView) { return sideView ? "CAMERA: SIDE VIEW" : "CAMERA: BACK VIEW"; }
void CameraOptionMenu::OnStart() { Show(cameraText, Caption(SinglePlayerCameraStatics::altCamera)); }
void CameraOptionMenu::CameraModifier() {
  bool& side = SinglePlayerCameraStatics::altCamera;
  side = !side;
  Show(cameraText, Caption(side));
  SaveBool(SettingsKeys::kCamera, side);
}

// A level outside 0 to 3 gets the HIGH caption, which also keeps the array index in range; the
// stored level is not changed.
std::string QualityOptionMenu::Caption(int level) {
  return (level >= 0 && level < int(kQualityCaptions.size())) ? kQualityCaptions[level] : kQualityCaptions[2];
}
void QualityOptionMenu::OnStart() { Show(qualityText, Caption(qualityMenu)); }
void QualityOptionMenu::QualityModifier() {
  // Level 3 wraps to 0. The remainder of a negative number stays negative in C++, so a stored -3
  // gives -2 here and the next line lifts it to 0.
  qualityMenu = (qualityMenu + 1) % 4;
  if (qualityMenu < 0) qualityMenu = 0;
  Show(qualityText, Caption(qualityMenu));
  Application::qualityLevel = qualityMenu;
  SettingsStore& store = SettingsStore::Instance();
  store.SetInt(SettingsKeys::kQuality, qualityMenu);
  store.Save();
}

std::string BackgroundOptionMenu::Caption(bool still) { return still ? "STATIC BACKGROUND" : "DYNAMIC BACKGROUND"; }
void BackgroundOptionMenu::OnStart() { Show(backgroundText, Caption(staticBackground)); }
void BackgroundOptionMenu::BkrndModifier() {
  staticBackground = !staticBackground;
  Show(backgroundText, Caption(staticBackground));
  // The two objects get opposite states, so the still picture and the live rally are not both
  // switched on.
  if (backgroundObject) backgroundObject->SetActive(staticBackground);
  if (backSceneObject) backSceneObject->SetActive(!staticBackground);
  // Whatever the background players were waiting for, they may move again.
  BackgroundBot1Statics::delayStarted = true;
  BackgroundBot2Statics::delayStarted = true;
  BackgroundBot1Statics::allowMovement = true;
  BackgroundBot2Statics::allowMovement = true;
  SaveBool(SettingsKeys::kStaticBack, staticBackground);
}

namespace {

// On a phone fingers need no focus, but a keyboard or pad plugged into it does as soon as it
// is used; on other devices the focus is always kept.
bool KeepsFocus(const EventSystem& events) {
  return !SinglePlayerCameraStatics::isMobile || events.focusKeysInUse();
}

}  // namespace

void FirstSelected::OnEnable() {
  if (EventSystem* events = EventSystem::current(); events && FirstObject && KeepsFocus(*events))
    events->SetSelected(FirstObject);
}

// Steps in only when nothing is selected, so a selection the player has moved elsewhere is left
// alone.
void FirstSelected::OnFrame() {
  EventSystem* events = EventSystem::current();
  if (!events || !FirstObject || events->selected() || !KeepsFocus(*events)) return;
  Log::Debug("reselecting first input");
  events->SetSelected(FirstObject);
}

// The order of candidates is their priority. An object under a hidden parent is passed over too,
// since the whole hierarchy must be active.
Object* FirstShownSelected::FirstShown() const {
  for (Object* o : candidates)
    if (o && o->activeInHierarchy()) return o;
  return nullptr;
}

void FirstShownSelected::OnEnable() {
  // Forgetting the last focus makes OnFrame select the first shown item at each opening, even if
  // something else is still selected.
  focused_ = nullptr;
  OnFrame();
}

void FirstShownSelected::OnFrame() {
  EventSystem* events = EventSystem::current();
  if (!events || !KeepsFocus(*events)) return;
  Object* first = FirstShown();
  if (!first) return;
  // Focus moves when the first shown candidate changes or the selection is lost. If A is hidden, B
  // gets the focus; once A appears it takes over, while ordinary moves between items are not
  // undone.
  if (first != focused_ || !events->selected()) events->SetSelected(first);
  focused_ = first;
}

void SecretButton::OnStart() {
  // Checked once at start, so a level reached later shows only when the component starts again;
  // kUnlockLevel itself is enough.
  if (secretLevel) secretLevel->SetActive(PlayerMovementStatics::playerLevel >= kUnlockLevel);
}

}  // namespace rp
