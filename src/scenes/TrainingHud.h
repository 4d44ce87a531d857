#pragma once
// The training scene's screen: the message line, the footwork clock and score, the racquet
// drill's three shot toggles (which shot types the coach feeds), the phone's stick and shot
// buttons (hidden until the camera shows them on a phone) and the in-match menu that leaves
// the drill.
#include <string>

#include "setup/Register.h"

namespace rp {

class Object;
class PlayerMovementTrain;
class Scene;
class Text;
class Toggle;
class TrainingS;

struct TrainingHudNames {
  static constexpr const char* kCanvas = "TrainingCanvas";
  static constexpr const char* kInfo = "Info";
  static constexpr const char* kClock = "Clock";
  static constexpr const char* kPoints = "PointsLabel";
  static constexpr const char* kClears = "ClearsToggle";
  static constexpr const char* kSmashes = "SmashesToggle";
  static constexpr const char* kDrops = "DropsToggle";
};

struct TrainingHud {
  Object* canvas = nullptr;
  Text* winText = nullptr;
  Text* timerText = nullptr;
  Text* pointsText = nullptr;
  Toggle* clears = nullptr;  // the three toggles: racquet drill only
  Toggle* smashes = nullptr;
  Toggle* drops = nullptr;
  Object* joystick = nullptr;  // the phone's stick and buttons, hidden until a phone shows them
};

// Builds the screen and hands its labels to the controller and the player.
// The racquet drill's score on screen: "Returned 3 of 5, 2 in" (feeds the player hit back, of
// all feeds, and how many of those came down on the coach's half).
struct RacquetDrillScore {
  int feeds = 0, returned = 0, returnedIn = 0;
  bool returnedThisFeed = false;
  void Feed(DrillLanding landed);
  std::string Text() const;
};

TrainingHud AddTrainingHud(Scene& scene, TrainingS& training, PlayerMovementTrain& player);

}  // namespace rp
