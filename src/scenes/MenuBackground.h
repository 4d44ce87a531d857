#pragma once
// The live background of the main menu: the court kit in its hall, BackgroundBot1 and
// BackgroundBot2 rallying on it without end, the shuttle's relaunch above BackgroundBot1
// after every landing, and a camera that circles the court slowly. Everything hangs under
// one object ("BackScene") so the background option can hide it as a whole.
namespace rp {

class BackgroundBot1;
class BackgroundBot2;
class Object;
class ResetShuttle;
class Scene;

struct MenuBackgroundNames {
  static constexpr const char* kBackScene = "BackScene";
  static constexpr const char* kCamera = "MenuCamera";
  static constexpr const char* kCameraTarget = "MenuCameraTarget";
  static constexpr const char* kRed = "BackgroundBot1";
  static constexpr const char* kBlue = "BackgroundBot2";
};

struct MenuBackground {
  Object* root = nullptr;  // "BackScene"
  Object* shuttle = nullptr;
  BackgroundBot1* bot1 = nullptr;
  BackgroundBot2* bot2 = nullptr;
  ResetShuttle* relaunch = nullptr;
  Object* camera = nullptr;
};

// Reads data/match.toml (the court) and data/players.toml (bodies, zones, the two players'
// homes, shot sets and aim points). looks: figures and racquet sounds (left out by runs that
// only count shots).
MenuBackground BuildMenuBackground(Scene& scene, bool looks = true);

}  // namespace rp
