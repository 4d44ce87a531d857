/*
 * Runs the training player on top of the shared court-player frame: the base work of a frame goes
 * first, then a hold that acts only while the drill stands at Resetting. Player and drill meet in
 * the static fields of TrainingSStatics: hitting the shuttle clears shuttleNotHitYet, and
 * collecting a cube clears pointTaken, which lets the footwork drill make the next one.
 */
#include "training/PlayerMovementTrain.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "training/TrainingS.h"

namespace rp {
namespace {

constexpr float kReceiveHold = 1.0f;  // s the player stays put after the last held frame

}  // namespace

PlayerMovementTrain::PlayerMovementTrain() : CourtPlayer(kPlayerMovementTrainProfile) {}

void PlayerMovementTrain::CharacterSelect() {
  ApplyFixedStats();
  extraJumpPower = storedSmashPower;
}

void PlayerMovementTrain::OnStart() {
  CourtPlayerCore::OnStart();
  if (training && training->footwork()) {
    points = 0;
    SetPointText();
  } else {
    ShowPoints("");
  }
}

void PlayerMovementTrain::ShowPoints(std::string text) {
  pointsText = std::move(text);
  if (showPoints) showPoints(pointsText);
}

void PlayerMovementTrain::SetPointText() { ShowPoints("Points: " + std::to_string(points)); }

void PlayerMovementTrain::OnFrame() {
  CourtPlayerCore::OnFrame();
  HoldOnReadySpot();
}

void PlayerMovementTrain::HoldOnReadySpot() {
  // The footwork drill is at Resetting too during its opening message, so the hold applies there
  // as well.
  if (TrainingSStatics::landed != DrillLanding::Resetting) return;
  if (Transform* ready = targets[kReadySpot]) {
    CharacterController* body = characterController();
    // Off during the teleport, so the controller does not sweep the body across the court.
    if (body) body->SetEnabled(false);
    transform().SetPosition(ready->position());
    if (body) body->SetEnabled(true);
  }
  moveDirection = glm::vec3(0.0f);
  StartRoutine(Receivewait());
}

Routine PlayerMovementTrain::Receivewait() {
  SetAllowMovement(false);
  co_await Wait(kReceiveHold);
  SetAllowMovement(true);
}

void PlayerMovementTrain::AfterShuttleContact() {
  CourtPlayerCore::AfterShuttleContact();
  // The coach leaves the rest of this feed to the player.
  TrainingSStatics::shuttleNotHitYet = false;
}

void PlayerMovementTrain::OnTriggerEnter(Collider& other) {
  if (other.object().tag != "MovePoint") return;
  if (clickSound) clickSound();
  other.object().SetActive(false);
  points += kCubePoints;
  SetPointText();
  TrainingSStatics::pointTaken = false;
}

}  // namespace rp
