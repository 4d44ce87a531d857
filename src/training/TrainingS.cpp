#include "training/TrainingS.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "training/TrainingTexts.h"

namespace rp {
namespace {

constexpr float kOpeningSeconds = 2.0f;       // the opening message before the drill starts
constexpr double kCountdownStep = 1.0;        // real seconds between the countdown's numbers
constexpr double kResultSeconds = 3.0;        // real seconds the footwork result shows
constexpr float kResetSeconds = 1.0f;         // between a landing and the next feed
constexpr float kFeedDelay = 0.25f;           // the coach stands on its spot before the drop
constexpr float kCubeHeight = 0.5f;           // the cubes float this high (units)
constexpr float kCoachLift = 0.8f;            // the coach stands this far above its feed spot
constexpr float kDropHeight = 5.0f;           // the shuttle drops from this far above the coach
const glm::vec3 kShuttleParking{0.0f, 5.0f, 0.0f};
constexpr int kMenuScene = 0;

}  // namespace

// With announce false the label is refreshed but onMessage is not called; RacquetFrame uses this
// while a reset is already running.
void TrainingS::SetWinText(std::string_view text, bool announce) {
  winText = std::string(text);
  if (showWinText) showWinText(winText);
  if (announce && onMessage) onMessage(winText);
}

void TrainingS::SetTimerText(std::string text) {
  timerText = std::move(text);
  if (showTimerText) showTimerText(timerText);
}

void TrainingS::OnStart() {
  if (!footwork() && !racquet())
    Log::Error("training: no drill chosen (trainingType is \"" + trainingType.value_or("") +
               "\"); running the racquet drill");
  if (!footwork() && !racquet()) trainingType = "racquet";
  if (footwork()) {
    SetTimerText("");
    timerOn = false;
    isThisBase = false;
    pointTaken = false;
  }
  // Every entry starts from the drill's own clean state, whatever the last one was doing
  // when it was left (a feed returned, a reset under way).
  landed = DrillLanding::Resetting;
  startTraining = false;
  shuttleNotHitYet = true;
  ResetShuttleStatics::landed = false;
  resetRunning = false;
  movementCor = false;
  StartRoutine(Initialization());
}

Routine TrainingS::Initialization() {
  SetWinText(footwork() ? TrainingTexts::kFootworkOpening : TrainingTexts::kRacquetOpening, true);
  co_await Wait(kOpeningSeconds);
  landed = DrillLanding::ReadyToFeed;
  startTraining = true;
}

void TrainingS::OnFrame() {
  if (footwork()) FootworkFrame();
  else RacquetFrame();
}

void TrainingS::FootworkFrame() {
  // TimerOn sets movementCor before it waits, so the countdown runs once per scene start.
  if (!movementCor) StartRoutine(TimerOn());
  if (pointTaken || !timerOn) return;
  // Set before the pointer check below, so a missing spot logs one error instead of one every
  // frame.
  pointTaken = true;
  Transform* spot = nullptr;
  if (isThisBase) {
    spot = movePoints[8];
    isThisBase = false;
  } else {
    // Range has to exclude its upper bound, since index 8 is the base spot. Cubes alternate: a
    // random spot first, then the base.
    spot = movePoints[static_cast<size_t>(Random::Range(0, 8))];
    isThisBase = true;
  }
  if (!spot || !modPosition || !pointsObject) {
    Log::Error("training: a cube spot, the cube holder or the cube is missing; no cube made");
    return;
  }
  const glm::vec3 at = spot->position();
  modPosition->SetPosition({at.x, kCubeHeight, at.z});
  Object& cube = object().scene().Instantiate(pointsObject);
  cube.SetParent(&modPosition->object(), false);
  cube.transform.SetLocalPosition(glm::vec3(0.0f));
}

Routine TrainingS::TimerOn() {
  movementCor = true;
  co_await WaitRealtime(kCountdownStep);
  for (const char* number : {"3", "2", "1"}) {
    SetTimerText(number);
    co_await WaitRealtime(kCountdownStep);
  }
  SetTimerText(std::string(TrainingTexts::kGo));
  co_await WaitRealtime(kCountdownStep);
  // The clock is filled before timerOn lets OnFixedStep count it. One silent second, three numbers
  // and GO have taken five real seconds by now.
  timer = kClockSteps;
  timerOn = true;
}

void TrainingS::OnFixedStep() {
  if (!timerOn) return;
  timer -= 1.0f;
  SetTimerText(ClockText(timer));
  // Whole steps from 1800 are exact in a float, so the count meets 0 exactly, on the 1800th step.
  if (timer == 0.0f) {
    timerOn = false;
    StartRoutine(EndFootwork());
  }
}

Routine TrainingS::EndFootwork() {
  SetWinText(FootworkResult(PlayerMovementTrainStatics::points), true);
  co_await WaitRealtime(kResultSeconds);
  timerOn = false;
  SetTimerText("");
  SceneManager::LoadScene(kMenuScene);
}

void TrainingS::RacquetFrame() {
  if (const auto message = LandingMessage(landed)) {
    const bool landing = !resetRunning;
    SetWinText(*message, landing);
    if (landing && onFeedLanded) onFeedLanded(landed);
    if (landing) StartRoutine(ResetPlayer());
  }
  if (startTraining && landed == DrillLanding::ReadyToFeed) {
    landed = DrillLanding::FeedUnderWay;
    StartRoutine(SpawnShuttle());
  }
}

Routine TrainingS::ResetPlayer() {
  resetRunning = true;
  landed = DrillLanding::Resetting;
  if (shuttleTrans) shuttleTrans->SetPosition(kShuttleParking);
  if (shuttleObject) shuttleObject->SetActive(false);
  lastHitter = "Player1";  // the coach hits next
  co_await Wait(kResetSeconds);
  shuttleNotHitYet = true;
  landed = DrillLanding::ReadyToFeed;
  resetRunning = false;
}

Routine TrainingS::SpawnShuttle() {
  ++feeds_;
  Transform* spot = feedPoints[static_cast<size_t>(Random::Range(0, kFeedSpots))];
  if (coachTrans && spot) {
    // A teleport: the controller would otherwise sweep the coach across the court.
    auto* controller = coachTrans->object().GetComponent<CharacterController>();
    if (controller) controller->SetEnabled(false);
    coachTrans->SetPosition(spot->position() + glm::vec3(0.0f, kCoachLift, 0.0f));
    if (controller) controller->SetEnabled(true);
  }
  co_await Wait(kFeedDelay);
  if (shuttleObject) shuttleObject->SetActive(true);
  if (shuttleBody) shuttleBody->SetVelocity(glm::vec3(0.0f));
  // Measured from the coach, not the spot: a spot at height 0 puts the coach at 0.8 and the
  // shuttle at 5.8.
  if (shuttleTrans && coachTrans) shuttleTrans->SetPosition(coachTrans->position() + glm::vec3(0.0f, kDropHeight, 0.0f));
}

}  // namespace rp
