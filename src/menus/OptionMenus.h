#pragma once
// The four option buttons of the main menu. Each shows its setting as its caption, changes it
// on a press, writes the register value and saves the settings store at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "setup/Register.h"

namespace rp {

class AudioSource;
class Object;
class Text;

class MusicOptionMenu : public Component, public MusicOptionMenuStatics {
 public:
  Text* musicText = nullptr;
  void OnStart() override;
  void MusicModifier();
  static std::string Caption(bool on);
};

// MUSIC VOLUME and EFFECTS VOLUME: each press takes 10 % off, and 0 % goes back to 100 %. The
// change is heard at once: the music that plays, and the button's click (an effect), started
// again after the change so it sounds at the new volume.
class VolumeOptionMenu : public Component {
 public:
  Text* musicVolumeText = nullptr;
  Text* effectsVolumeText = nullptr;
  AudioSource* sample = nullptr;  // the menu's click
  void OnStart() override;
  void MusicVolumeModifier();
  void EffectsVolumeModifier();
  static std::string Caption(const char* what, int percent);
  static int NextVolume(int percent);
};

class CameraOptionMenu : public Component {
 public:
  Text* cameraText = nullptr;
  void OnStart() override;
  void CameraModifier();
  static std::string Caption(bool sideView);
};

class QualityOptionMenu : public Component, public QualityOptionMenuStatics {
 public:
  Text* qualityText = nullptr;
  void OnStart() override;
  // Low → Medium → High → Ultra → Low.
  void QualityModifier();
  static std::string Caption(int level);
};

class BackgroundOptionMenu : public Component, public BackgroundOptionMenuStatics {
 public:
  Text* backgroundText = nullptr;
  Object* backgroundObject = nullptr;  // still picture
  Object* backSceneObject = nullptr;   // live background rally
  void OnStart() override;
  void BkrndModifier();
  static std::string Caption(bool staticBackground);
};

// Gives keyboard and game-controller players a focused element (desktop only).
class FirstSelected : public Component {
 public:
  Object* FirstObject = nullptr;
  void OnEnable() override;
  void OnFrame() override;
};

// For a status screen whose buttons come and go (connecting, then ENTER LOBBY or TRY AGAIN):
// the first of `candidates` that is shown has the focus, taken afresh whenever that changes.
class FirstShownSelected : public Component {
 public:
  std::vector<Object*> candidates;
  void OnEnable() override;
  void OnFrame() override;

 private:
  Object* FirstShown() const;
  Object* focused_ = nullptr;
};

// Shows the secret strength's entry from level 25.
class SecretButton : public Component {
 public:
  Object* secretLevel = nullptr;
  static constexpr int kUnlockLevel = 25;
  void OnStart() override;
};

}  // namespace rp
