#pragma once
// Slot 1 of the training scene (Red, x < 0): the person, on the one court-player design
// without a serve or energy and on fixed base stats (its rule table in data/players.toml).
// The drill's controller says when it may move and swing; it collects the footwork cubes and is held on the ready spot (aim marker 9)
// while the racquet drill resets between feeds.
#include <functional>
#include <string>

#include "players/CourtPlayer.h"
#include "setup/Register.h"

namespace rp {

class Collider;
class TrainingS;

class PlayerMovementTrain : public CourtPlayer<PlayerMovementTrainStatics>, public PlayerMovementTrainStatics {
 public:
  static constexpr int kReadySpot = 9;  // the aim marker that is the racquet drill's ready spot
  static constexpr int kCubePoints = 10;

  PlayerMovementTrain();

  TrainingS* training = nullptr;
  float storedSmashPower = 1.1f;  // extraJumpPower; the scene data may replace it
  std::string pointsText;         // "Points: 30" in the footwork drill, empty in the racquet drill
  std::function<void(const std::string& text)> showPoints;  // the screen's score label
  std::function<void()> clickSound;  // a cube was collected

  void OnStart() override;
  // A person's frame, then the ready-spot hold while the racquet drill resets.
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void SetPointText();
  Routine Receivewait();

 protected:
  void CharacterSelect() override;
  void AfterShuttleContact() override;

 private:
  void HoldOnReadySpot();
  void ShowPoints(std::string text);
};

}  // namespace rp
