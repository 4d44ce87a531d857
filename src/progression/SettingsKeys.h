#pragma once
// The option settings: their keys in the settings store and their defaults. The two volumes
// came after the four first settings; a file without them plays at full volume.
namespace rp {

struct SettingsKeys {
  static constexpr const char* kMusic = "musicOn";            // bool, default true
  static constexpr const char* kCamera = "cameraOn";          // bool, default true (side view)
  static constexpr const char* kQuality = "qualityLevel";     // int 0..3, default 2
  static constexpr const char* kStaticBack = "staticBack";    // bool, default false
  static constexpr bool kMusicDefault = true;
  static constexpr bool kCameraDefault = true;
  static constexpr int kQualityDefault = 2;
  static constexpr bool kStaticBackDefault = false;
  static constexpr const char* kMusicVolume = "musicVolume";      // int percent 0..100, steps of 10
  static constexpr const char* kEffectsVolume = "effectsVolume";  // int percent 0..100, steps of 10
  static constexpr int kVolumeDefault = 100;
  static constexpr int kVolumeStep = 10;
};

// True for a volume the OPTIONS screen can show: 0..100 in steps of 10.
bool IsVolumeOnOffer(int percent);

// Hands the register's two volumes to the running engine's sound (nothing without one).
void ApplyVolumes();

// Reads the four settings into the register in the order the main menu does when it wakes
// and hands the quality level to the engine. Returns the stored "staticBack" when the key
// exists (the caller then swaps the background objects), nothing when it is missing.
// A stored quality outside 0..3 is logged and read as the default.
struct SettingsReadResult {
  bool staticBackKeyPresent = false;
  bool staticBack = false;
};
SettingsReadResult ReadSettingsIntoRegister();

}  // namespace rp
