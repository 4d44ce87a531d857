/*
 * Carries out what a controller decides for one court player, turning its answers into movement,
 * energy, animation and the shuttle's flight. Each frame an intent goes through Carry() to
 * MoveBody(), which also refreshes the effective stats; each physics step the strokes go through
 * Play() to a serve, a hit or a miss. A stroke stores its shot in currentShot first, because the
 * costs, the sound and the hit resolution all read it from there. Stroke state, energy and the aim
 * point are reached through pointers to the class's statics, and the start of a refereed rally is
 * shared through PointsStatics::gameStart. OnStart() has to run before the steps, since it finds
 * the components and settles the controller.
 */
#include "players/CourtPlayerCore.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "players/CourtPlayerRules.h"
#include "players/HumanController.h"
#include "players/ShotManager.h"
#include "setup/Register.h"

namespace rp {
namespace {

bool RallyIsLive(RallySignal signal) {
  switch (signal) {
    case RallySignal::Referee: return PointsStatics::gameStart;
    case RallySignal::Training:
      // The "racquet" type is live as soon as training has started; any other type also needs its
      // timer running.
      return TrainingSStatics::startTraining &&
             (TrainingSStatics::trainingType == "racquet" || TrainingSStatics::timerOn);
    case RallySignal::None: return true;
  }
  return false;
}

}  // namespace

// A person drives until OnStart() settles the choice, so controller_ can be dereferenced before
// then. allowMovement_ points at the class's static when there is one, otherwise at this object's
// own flag, so the other methods need not tell the two apart.
CourtPlayerCore::CourtPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics)
    : statics_(statics),
      profile_(profile),
      rules_(BuiltInRules(profile.className)),
      stats_(BuiltInStats()),
      controller_(std::make_unique<HumanController>()),
      allowMovement_(statics.allowMovement ? statics.allowMovement : &ownAllowMovement_) {
  actions = DefaultPlayerActions();
}

CourtPlayerCore::~CourtPlayerCore() = default;

// A null controller is ignored and the current one stays. The flag keeps OnStart() from replacing
// the given controller with MakeController()'s. Start() is called only from OnStart(), so a
// controller set later would miss it.
void CourtPlayerCore::SetController(std::unique_ptr<CourtPlayerController> controller) {
  if (!controller) return;
  controller_ = std::move(controller);
  chosenController_ = true;
}

std::unique_ptr<CourtPlayerController> CourtPlayerCore::MakeController() const {
  return std::make_unique<HumanController>();
}

// ---------------------------------------------------------------- hit resolution

void CourtPlayerCore::ShuttleContact() {
  RacquetSound();
  const glm::vec3 shuttlePos = shuttle ? shuttle->position() : glm::vec3(0.0f);
  // Called for its side effects, so the returned vector is dropped: it sets targetX, which the
  // input below needs, and may write the class's aim point.
  CheckHitDirection();

  HitInput in;
  in.shot = currentShot;
  in.angles = (shotManager_ ? shotManager_->shots : fallbackShots_).Get(currentShot);
  in.strokeState = strokeState();
  in.targetX = targetX;
  in.target = TargetPosition(targetX);
  in.shuttle = shuttlePos;
  in.player = BodyPosition();
  // newInacc and newJump date from the last EnergyLevels() call. The energy that this hit has just
  // cost therefore affects the next shots, not this one.
  in.newInacc = newInacc;
  in.newJump = newJump;
  in.gravity = glm::length(Physics::gravity());
  in.mirror = profile_.mirror;
  in.rules = rules_.shot;
  const HitOutcome out = ResolveHit(in);
  if (shuttleBody) shuttleBody->SetVelocity(out.velocity);
  AfterShuttleContact();
  if (hitObserver) hitObserver(*this, out);
  if (showShot) showShot(*this, out);
}

glm::vec3 CourtPlayerCore::CheckHitDirection() {
  const float mirror = profile_.mirror;
  const glm::vec3 body = BodyPosition();
  targetX = controller_->ChooseTarget(*this, currentShot);

  const glm::vec3 shuttlePos = shuttle ? shuttle->position() : glm::vec3(0.0f);
  const glm::vec3 target = TargetPosition(targetX);
  const glm::vec3 error =
      rules_.shot.aimError ? AimError(currentShot, shuttlePos, body, newInacc, mirror) : glm::vec3(0.0f);
  // The published point includes the aim error, so a reader gets where the shot is really aimed: a
  // marker at x = 4.0 with an error of 0.3 gives 4.3.
  if (profile_.writesAimPoint && statics_.xTargetHitTo && statics_.zTargetHitTo) {
    *statics_.xTargetHitTo = target.x + error.x;
    *statics_.zTargetHitTo = target.z + error.z;
  }
  return target - shuttlePos + error;
}

// The rp:: prefix is needed here and in the similar methods below: without it the call would find
// the member of the same name instead of the free function.
float CourtPlayerCore::CrossCourtSmash() const {
  const float y = shuttle ? shuttle->position().y : 0.0f;
  return rp::CrossCourtSmash(targetX, BodyPosition().z, y, newJump, profile_.mirror, rules_.shot);
}

float CourtPlayerCore::CrossCourtDrop() const {
  const float y = shuttle ? shuttle->position().y : 0.0f;
  return rp::CrossCourtDrop(targetX, BodyPosition().z, y, profile_.mirror, rules_.shot);
}

float CourtPlayerCore::PowerDueToState() const { return rp::PowerDueToState(strokeState(), rules_.shot.power); }

float CourtPlayerCore::LagDueToState() const { return rp::LagDueToState(strokeState(), rules_.control.lag); }

float CourtPlayerCore::SwingLockShortening() const {
  switch (rules_.control.swingLockShortening) {
    case SwingLockShortening::SwingSpeed: return swingSpeed;
    case SwingLockShortening::BotSwingSpeed: return botSwingSpeed;
    case SwingLockShortening::None: break;
  }
  return 0.0f;
}

void CourtPlayerCore::RacquetSound() {
  HitSound sound = RacquetSoundFor(currentShot, strokeState(), shuttle ? shuttle->position().y : 0.0f, rules_.shot);
  sound.volume *= profile_.soundVolume;
  if (playSound) playSound(sound);
}

// ---------------------------------------------------------------- energy

// A class without energy (ControlRules::energy false, or no energy statics) pays nothing and
// plays with its base stats.
void CourtPlayerCore::EnergyOnJump() {
  if (HasEnergy()) *statics_.energyCurr = Spend(*statics_.energyCurr, kJumpCost);
}

void CourtPlayerCore::EnergyFirstPress() {
  if (HasEnergy()) *statics_.energyCurr = Spend(*statics_.energyCurr, kPressCost);
}

void CourtPlayerCore::EnergyOnHit() {
  // The cost depends on both the shot and the stroke state, so currentShot must be set before this
  // runs.
  if (HasEnergy()) *statics_.energyCurr = Spend(*statics_.energyCurr, HitCost(currentShot, strokeState()));
}

void CourtPlayerCore::EnergyRegen() {
  if (HasEnergy()) *statics_.energyCurr = Regenerate(*statics_.energyCurr, *statics_.energyMax, energyRegen);
}

// Derives the effective stats from the base stats without changing the base, so a tired player
// gets the full values back once the energy recovers. Without an energy budget the base values
// pass straight through and no bar is shown.
void CourtPlayerCore::EnergyLevels() {
  if (!HasEnergy()) {
    newSpd = speed;
    newInacc = inaccuracy;
    newJump = extraJumpPower;
    return;
  }
  const EffectiveStats s = EnergyBand(*statics_.energyCurr, {speed, inaccuracy, extraJumpPower});
  newSpd = s.newSpd;
  newInacc = s.newInacc;
  newJump = s.newJump;
  if (showEnergyBar) showEnergyBar(EnergyBar(*statics_.energyCurr, *statics_.energyMax));
}

// ---------------------------------------------------------------- start-up

void CourtPlayerCore::ApplyStats(const CharacterStats& stats) {
  speed = stats.speed;
  inaccuracy = stats.inaccuracy;
  extraJumpPower = stats.extraJumpPower;
  energyRegen = stats.energyRegen;
}

// Only the values the class's entry holds are replaced; an absent one leaves the current stat
// alone.
void CourtPlayerCore::ApplyFixedStats() {
  const FixedStats fixed = stats_.FixedOf(profile_.className);
  if (fixed.speed) speed = *fixed.speed;
  if (fixed.inaccuracy) inaccuracy = *fixed.inaccuracy;
  if (fixed.extraJumpPower) extraJumpPower = *fixed.extraJumpPower;
  if (fixed.jumpSpeed) jumpSpeed = *fixed.jumpSpeed;
  if (fixed.gravity) gravity = *fixed.gravity;
}

// Takes the current stats as its base and writes the result over them, so the base stats must be
// in place first and a second call would build on the first.
void CourtPlayerCore::ApplyProgression(const RacquetBonus& racquet, const ProgressionBoosts& boosts) {
  const ProgressedStats p = rp::SinglePlayerInit({speed, inaccuracy, extraJumpPower, energyRegen}, swingSpeed,
                                                 racquet, boosts);
  ApplyStats(p.stats);
  swingSpeed = p.swingSpeed;
}

bool CourtPlayerCore::HasEnergy() const { return rules_.control.energy && statics_.energyCurr && statics_.energyMax; }

void CourtPlayerCore::OnStart() {
  player = InputPlayer();
  *statics_.strokePossible = 0;
  *statics_.strokeState = 0;
  characterController_ = object().GetComponent<CharacterController>();
  shotManager_ = object().GetComponent<ShotManager>();
  if (!characterController_) LogOnce("has no character controller");
  if (!shotManager_) LogOnce("has no shot set; using the built-in angles");
  currentShot = ShotKind::Clear;
  // Settled before CharacterSelect(), so a class that asks ComputerPlays() there gets the final
  // answer.
  if (!chosenController_) controller_ = MakeController();
  CharacterSelect();
  // Filled after CharacterSelect(), so a maximum changed there is the one used.
  if (HasEnergy()) *statics_.energyCurr = *statics_.energyMax;
  // The flag may be a static that outlives the player, so a lock left from an earlier one is
  // cleared here.
  SetAllowMovement(true);
  controller_->Start(*this);
}

// ---------------------------------------------------------------- frame step

void CourtPlayerCore::OnFrame() {
  // A paused match: a key pressed in the menu must not open a swing window behind it.
  if (Time::standsStill()) return;
  Carry(controller_->Frame(*this));
}

void CourtPlayerCore::Carry(const FrameIntent& intent) {
  if (intent.strike) Hit(*intent.strike);
  if (intent.placeAt) {
    // A teleport: the controller is off while the body is put down, so it sweeps nothing.
    if (characterController_) characterController_->SetEnabled(false);
    transform().SetPosition(*intent.placeAt);
    if (characterController_) characterController_->SetEnabled(true);
  }
  if (!intent.animation.empty()) RequestAnimation(intent.animation);
  if (intent.stick) {
    horizontal = intent.stick->x;
    vertical = intent.stick->y;
  }
  for (int i = 0; i < intent.swingWindows; ++i) {
    EnergyFirstPress();
    RequestAnimation("Ready Position");
    StartSwingLock();
  }
  // Replaces the whole vector, vertical speed included. It must come before the jump, which halves
  // this ground speed: a run of 3.0 along x with a jump leaves 1.5 along x and jumpSpeed upwards.
  if (intent.run) moveDirection = *intent.run;
  if (intent.jump) Jump();
  if (intent.moveBody) MoveBody();
}

void CourtPlayerCore::Jump() {
  EnergyOnJump();
  moveDirection.y = jumpSpeed;
  moveDirection.x *= 0.5f;
  moveDirection.z *= 0.5f;
}

bool CourtPlayerCore::OpponentHitLast() const { return lastHitter && *lastHitter == profile_.opponentName; }

void CourtPlayerCore::MoveBody() {
  const bool live = RallyLive();
  // A swing lock stops only a grounded body, so a player who swings in the air keeps drifting.
  // When the rally is not live, the ground speed is cleared in the air too.
  if ((!AllowMovement() && Grounded()) || !live) {
    moveDirection.x = 0.0f;
    moveDirection.z = 0.0f;
  }
  // Speed changes before position: with gravity 9.8 and a frame of 0.02 s, a take-off speed of 4.0
  // becomes 3.804 and the body rises about 0.076 units.
  moveDirection.y -= gravity * Time::deltaTime;
  if (characterController_) characterController_->Move(moveDirection * Time::deltaTime);
  // Energy comes back only during a live rally, but the levels are refreshed on each call so that
  // the stats and the bar follow what was spent.
  if (live) EnergyRegen();
  EnergyLevels();
}

void CourtPlayerCore::StartSwingLock() { StartRoutine(FrameWait()); }

// ---------------------------------------------------------------- physics step

void CourtPlayerCore::OnFixedStep() {
  if (Time::standsStill()) return;
  // The swing is asked for only once the serve is struck: it reads where the serve put the
  // shuttle.
  Play(controller_->ServeStep(*this));
  Play(controller_->SwingStep(*this));
}

void CourtPlayerCore::Play(const StrokeIntent& intent) {
  for (int i = 0; i < intent.count; ++i) {
    const StrokeIntent::Stroke& stroke = intent.strokes[static_cast<size_t>(i)];
    switch (stroke.kind) {
      case StrokeIntent::Kind::Serve: Serve(stroke.shot); break;
      case StrokeIntent::Kind::Hit: Hit(stroke.shot); break;
      case StrokeIntent::Kind::Miss: Miss(stroke.shot); break;
      // Only the energy is taken; currentShot, the animation and the lock are left as they are.
      case StrokeIntent::Kind::OpenSwing: EnergyFirstPress(); break;
    }
  }
}

void CourtPlayerCore::ServiceContact() { ServeNow(); }

void CourtPlayerCore::Serve(ShotKind serve) {
  currentShot = serve;
  ServiceContact();
}

void CourtPlayerCore::Hit(ShotKind shot) {
  currentShot = shot;
  PlayerContact();
}

void CourtPlayerCore::Miss(ShotKind shot) {
  currentShot = shot;
  SwingAndMiss();
}

void CourtPlayerCore::ServeNow() {
  if (shuttleObject) shuttleObject->SetActive(true);
  // The shuttle must be in the hand before ShuttleContact() below, which reads its position to
  // work out the flight.
  if (shuttle) shuttle->SetPosition(BodyPosition() + profile_.serveOffset);
  RequestAnimation(profile_.serveAnimation);
  StartSwingLock();
  // With a delay, gameStart is raised by the routine after the wait; with zero it is already true
  // when the shuttle is struck.
  if (rules_.control.rallyStartDelay > 0.0f) StartRoutine(delayGameStart());
  else PointsStatics::gameStart = true;
  if (characterController_) characterController_->Move(glm::vec3(0.0f));
  // Set before the contact, so the controller's AfterOwnHit() and the hooks already see the server
  // as last hitter. PlayerContact() sets it after the contact instead.
  if (lastHitter) *lastHitter = std::string(profile_.hitterName);
  ShuttleContact();
}

// Stops a player from striking twice in a row. With no lastHitter wired there is nothing to check
// and the hit is allowed.
bool CourtPlayerCore::MayHit() const { return !lastHitter || *lastHitter != profile_.hitterName; }

void CourtPlayerCore::PlayerContact() {
  // A refused hit costs no energy and leaves the shuttle alone; the class's rule decides whether
  // the swing is still shown, with its lock.
  if (!MayHit()) {
    if (rules_.control.missedSwings) SwingAndMiss();
    return;
  }
  PlayAnimation();
  if (rules_.control.hitLocks) StartSwingLock();
  EnergyOnHit();
  ShuttleContact();
  if (lastHitter) *lastHitter = std::string(profile_.hitterName);
}

void CourtPlayerCore::AfterShuttleContact() { controller_->AfterOwnHit(*this); }

void CourtPlayerCore::PlayAnimation() {
  switch (strokeState()) {
    case kDriveZone: RequestAnimation("Drive Swing"); break;
    case kLiftZone: RequestAnimation("Life Swing"); break;
    default: RequestAnimation("Overhead Swing"); break;
  }
}

void CourtPlayerCore::SwingAndMiss() {
  PlayAnimation();
  StartSwingLock();
}

// ---------------------------------------------------------------- routines

Routine CourtPlayerCore::FrameWait() {
  SetAllowMovement(false);
  // The length is worked out once, when the wait begins, so a later change of stroke state does
  // not alter it. For example, a base of 0.8 s shortened by 0.2 with a lag factor of 1.5 locks for
  // 0.9 s.
  co_await Wait((rules_.control.swingLockBase - SwingLockShortening()) * LagDueToState());
  SetAllowMovement(true);
}

Routine CourtPlayerCore::delayGameStart() {
  co_await Wait(rules_.control.rallyStartDelay);
  PointsStatics::gameStart = true;
}

// ---------------------------------------------------------------- helpers

void CourtPlayerCore::RequestAnimation(std::string_view state) {
  lastAnimation = std::string(state);
  if (playAnimation) playAnimation(state);
}

bool CourtPlayerCore::RallyLive() const { return RallyIsLive(rules_.control.rallySignal); }

// Only the referee hands out serves: a class on another live signal (training, the menu
// rally) never serves, whatever Points.server still holds from the last match.
bool CourtPlayerCore::MustServe() const {
  return rules_.control.rallySignal == RallySignal::Referee && !RallyLive() &&
         PointsStatics::server == profile_.servesWhen;
}

bool CourtPlayerCore::Grounded() const { return characterController_ && characterController_->isGrounded(); }

// False without a shuttle, and also when it is exactly at x = 0, because the comparison is strict.
bool CourtPlayerCore::ShuttleOnOwnHalf() const { return shuttle && profile_.mirror * shuttle->position().x < 0.0f; }

glm::vec3 CourtPlayerCore::BodyPosition() const { return transform().position(); }

glm::vec3 CourtPlayerCore::TargetPosition(int index) const {
  // The range is checked before the array is read, and an unwired marker is treated like an index
  // out of range.
  if (index >= 0 && index < kTargetCount && targets[static_cast<size_t>(index)])
    return targets[static_cast<size_t>(index)]->position();
  // This method is const but logging records the message in logged_, hence the cast. The index is
  // part of the text, so each missing marker is reported once.
  const_cast<CourtPlayerCore*>(this)->LogOnce("has no aim marker " + std::to_string(index) +
                                               "; aiming at the middle of the far half");
  return {-profile_.mirror * 5.0f, 0.0f, 0.0f};
}

// Compares whole messages, so a problem met every frame fills neither the log nor the list. The
// list belongs to this player, so another one reports the same problem for itself.
void CourtPlayerCore::LogOnce(const std::string& what) {
  for (const std::string& seen : logged_)
    if (seen == what) return;
  logged_.push_back(what);
  Log::Error(std::string(profile_.className) + " " + what);
}

}  // namespace rp
