#pragma once
// The training scene's controller: runs the footwork drill (countdown, clock, cubes, result)
// and the racquet drill (opening message, then feed, play, landing message, reset, and the
// next feed without end), shows their texts and moves the coach, the shuttle and the cubes.
//
// The drills talk to the training player, the coach and the shuttle through the static
// fields of TrainingSStatics (setup/Register.h); `landed` is where the drill stands
// (DrillLanding: the last landing, or ready, feeding, resetting).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "setup/Register.h"

namespace rp {

class Object;
class Rigidbody;
class Transform;

class TrainingS : public Component, public TrainingSStatics {
 public:
  static constexpr int kFeedSpots = 3;
  static constexpr int kCubeSpots = 9;      // 0..7 the random spots, 8 the base spot
  static constexpr float kClockSteps = 1800.0f;  // the footwork drill's length in fixed steps

  // "Player1" (the player) or "Player2" (the coach): a side hits only when the other hit last.
  std::string lastHitter;

  // Instruction and result messages, and the footwork countdown and clock.
  std::string winText;
  std::string timerText;
  float timer = 0.0f;  // footwork clock: fixed steps left
  // The screen's labels, told each text when it changes; empty in headless runs and tests.
  std::function<void(const std::string& text)> showWinText;
  std::function<void(const std::string& text)> showTimerText;
  // Told of every message as it appears: the opening, each feed's landing, the result.
  std::function<void(const std::string& message)> onMessage;
  // The racquet drill: a feed came down, with its landing code (0 the coach's half, 1 the
  // player's, 2 out). The screen's drill score counts these.
  std::function<void(DrillLanding landed)> onFeedLanded;

  std::array<Transform*, kFeedSpots> feedPoints{};
  std::array<Transform*, kCubeSpots> movePoints{};
  Transform* coachTrans = nullptr;
  Transform* shuttleTrans = nullptr;
  Object* shuttleObject = nullptr;
  Rigidbody* shuttleBody = nullptr;
  Template pointsObject;              // the cube; each cube is a new copy
  Transform* modPosition = nullptr;   // parent of the cubes, moved to the next cube's spot

  bool isThisBase = false;
  bool resetRunning = false;
  bool movementCor = false;

  bool footwork() const { return trainingType && *trainingType == "move"; }
  bool racquet() const { return trainingType && *trainingType == "racquet"; }
  // Feeds started since the scene started.
  int feeds() const { return feeds_; }

  void OnStart() override;
  void OnFrame() override;
  void OnFixedStep() override;

  Routine Initialization();
  Routine TimerOn();
  Routine EndFootwork();
  Routine ResetPlayer();
  Routine SpawnShuttle();

 private:
  void FootworkFrame();
  void RacquetFrame();
  void SetWinText(std::string_view text, bool announce);
  void SetTimerText(std::string text);

  int feeds_ = 0;
};

}  // namespace rp
