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
#include "players/BotRules.h"
#include "players/ShotManager.h"
#include "setup/Register.h"

namespace rp {
namespace {

// Swing window after a shot button (s).
constexpr float kSwingWindow = 0.2f;
// The rally becomes live this long after a serve (s).
constexpr float kRallyStartDelay = 0.1f;
// Base swing lock (s), shortened by the swing speed and scaled by the stroke state.
constexpr float kSwingLock = 0.5f;
// The computer runs at full speed beyond this distance from its goal (units).
constexpr float kFullSpeedDistance = 0.5f;

}  // namespace

CourtPlayerCore::CourtPlayerCore(const CourtPlayerProfile& profile, const SlotStaticsRef& statics)
    : statics_(statics), profile_(profile) {
  actions = DefaultPlayerActions();
}

// ---------------------------------------------------------------- hit resolution

void CourtPlayerCore::ShuttleContact() {
  RacquetSound();
  const glm::vec3 shuttlePos = shuttle ? shuttle->position() : glm::vec3(0.0f);
  CheckHitDirection();

  HitInput in;
  in.shot = currentShot;
  in.angles = (shotManager_ ? shotManager_->shots : fallbackShots_).Get(currentShot);
  in.strokeState = strokeState();
  in.targetX = targetX;
  in.target = TargetPosition(targetX);
  in.shuttle = shuttlePos;
  in.player = BodyPosition();
  in.newInacc = newInacc;
  in.newJump = newJump;
  in.gravity = glm::length(Physics::gravity());
  in.mirror = profile_.mirror;
  const HitOutcome out = ResolveHit(in);
  if (shuttleBody) shuttleBody->SetVelocity(out.velocity);
  AfterShuttleContact();
  if (hitObserver) hitObserver(*this, out);
}

glm::vec3 CourtPlayerCore::CheckHitDirection() {
  const float mirror = profile_.mirror;
  const glm::vec3 body = BodyPosition();
  if (computerPlays) targetX = ComputerTargetIndex(currentShot, body.z, mirror, EngineIntDraw());
  else targetX = TargetIndexFromStick(currentShot, horizontal, body.z, mirror);

  const glm::vec3 shuttlePos = shuttle ? shuttle->position() : glm::vec3(0.0f);
  const glm::vec3 target = TargetPosition(targetX);
  const glm::vec3 error = AimError(currentShot, shuttlePos, body, newInacc, mirror);
  if (profile_.writesAimPoint && statics_.xTargetHitTo && statics_.zTargetHitTo) {
    *statics_.xTargetHitTo = target.x + error.x;
    *statics_.zTargetHitTo = target.z + error.z;
  }
  return target - shuttlePos + error;
}

float CourtPlayerCore::CrossCourtSmash() const {
  const float y = shuttle ? shuttle->position().y : 0.0f;
  return rp::CrossCourtSmash(targetX, BodyPosition().z, y, newJump, profile_.mirror);
}

float CourtPlayerCore::CrossCourtDrop() const {
  const float y = shuttle ? shuttle->position().y : 0.0f;
  return rp::CrossCourtDrop(targetX, BodyPosition().z, y, profile_.mirror);
}

float CourtPlayerCore::PowerDueToState() const { return rp::PowerDueToState(strokeState()); }

float CourtPlayerCore::LagDueToState() const { return rp::LagDueToState(strokeState(), profile_.lag); }

void CourtPlayerCore::RacquetSound() {
  HitSound sound = RacquetSoundFor(currentShot, strokeState(), shuttle ? shuttle->position().y : 0.0f);
  sound.volume *= profile_.soundVolume;
  if (playSound) playSound(sound);
}

// ---------------------------------------------------------------- energy

void CourtPlayerCore::EnergyOnJump() { *statics_.energyCurr = Spend(*statics_.energyCurr, kJumpCost); }

void CourtPlayerCore::EnergyFirstPress() { *statics_.energyCurr = Spend(*statics_.energyCurr, kPressCost); }

void CourtPlayerCore::EnergyOnHit() {
  *statics_.energyCurr = Spend(*statics_.energyCurr, HitCost(currentShot, strokeState()));
}

void CourtPlayerCore::EnergyRegen() {
  *statics_.energyCurr = Regenerate(*statics_.energyCurr, *statics_.energyMax, energyRegen);
}

void CourtPlayerCore::EnergyLevels() {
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

void CourtPlayerCore::OnStart() {
  player = profile_.inputPlayer;
  *statics_.strokePossible = 0;
  *statics_.strokeState = 0;
  controller_ = object().GetComponent<CharacterController>();
  shotManager_ = object().GetComponent<ShotManager>();
  if (!controller_) LogOnce("has no character controller");
  if (!shotManager_) LogOnce("has no shot set; using the built-in angles");
  currentShot = ShotKind::Clear;
  computerPlays = ComputerControlled();
  CharacterSelect();
  *statics_.energyCurr = *statics_.energyMax;
  allowMovement = true;
  if (computerPlays) {
    botCanServe = false;
    serveWaitStarted = false;
    delayStarted = false;
    botJumpChanceRolled = false;
  }
}

// ---------------------------------------------------------------- frame step

void CourtPlayerCore::OnFrame() {
  if (computerPlays) ComputerFrame();
  else HumanFrame();
}

void CourtPlayerCore::HumanFrame() {
  const float mirror = profile_.mirror;
  const float moveH = actions.Axis(player, "Move Horizontal");
  const float moveV = actions.Axis(player, "Move Vertical");
  if (sideView && sideView()) {
    horizontal = mirror * moveV;
    vertical = -mirror * moveH;
  } else {
    horizontal = moveH;
    vertical = moveV;
  }

  const bool live = RallyLive();
  if (allowMovement) {
    if (live) {
      if (actions.ButtonDown(player, "Clear")) {
        clear = true;
        StartSwingWindow();
      }
      if (actions.ButtonDown(player, "Drive")) {
        drive = true;
        StartSwingWindow();
      }
      if (actions.ButtonDown(player, "Drop")) {
        drop = true;
        StartSwingWindow();
      }
      if (Grounded()) {
        moveDirection = mirror * glm::vec3(vertical, 0.0f, horizontal) * newSpd;
        if (actions.Button(player, "Jump")) {
          EnergyOnJump();
          moveDirection.y = jumpSpeed;
          moveDirection.x *= 0.5f;
          moveDirection.z *= 0.5f;
        }
      }
    } else if (PointsStatics::server == profile_.servesWhen) {
      RequestAnimation("Serve Ready");
      if (actions.ButtonDown(player, "Drop")) {
        shortServe = true;
        StartSwingWindow();
      }
      if (actions.ButtonDown(player, "Clear")) {
        longServe = true;
        StartSwingWindow();
      }
    }
  }
  MoveBody();
}

void CourtPlayerCore::ComputerFrame() {
  // The computer reads its input player like everyone else and then ignores it.
  horizontal = actions.Axis(player, "Move Horizontal");
  vertical = actions.Axis(player, "Move Vertical");

  const bool live = RallyLive();
  if (allowMovement) {
    if (!live) {
      if (PointsStatics::server == profile_.servesWhen) {
        RequestAnimation("Serve Ready");
        if (!serveWaitStarted) {
          if (botCanServe) botServe = true;
          else StartRoutine(BotServeWait());
        }
      }
    } else {
      if (delayStarted) botShot = true;
      if (Grounded()) {
        const glm::vec3 own = BodyPosition();
        const glm::vec3 ball = shuttle ? shuttle->position() : own;
        const bool opponentHitLast = OpponentHitLast();
        glm::vec3 goal = ComputerGoal(own, ball, opponentHitLast);
        if (glm::length(goal) > kFullSpeedDistance) goal = glm::normalize(goal);
        moveDirection = goal * newSpd;
        if (opponentHitLast && !botJumpChanceRolled && JumpChanceInReach(ball, own, levelOfBot)) {
          botJumpChanceRolled = true;
          const int roll = Random::Range(0, 3);
          if (roll == 1 || roll == 2) {
            EnergyOnJump();
            moveDirection.y = jumpSpeed;
            moveDirection.x *= 0.5f;
            moveDirection.z *= 0.5f;
          }
        }
      }
    }
  }
  MoveBody();
}

bool CourtPlayerCore::OpponentHitLast() const { return lastHitter && *lastHitter == profile_.opponentName; }

glm::vec3 CourtPlayerCore::ComputerGoal(const glm::vec3& own, const glm::vec3& ball, bool opponentHitLast) {
  if (opponentHitLast) {
    // Close: straight under the shuttle, without waiting for the reaction delay.
    if (ShuttleClose(ball, own)) return {ball.x - own.x, 0.0f, ball.z - own.z};
    StartRoutine(DelayBotReaction());
    if (!delayStarted) return glm::vec3(0.0f);
    const float ax = opponentAimX ? *opponentAimX : own.x;
    const float az = opponentAimZ ? *opponentAimZ : own.z;
    const glm::vec3 chase = ChasePoint(ax, az, profile_.mirror);
    return {chase.x - own.x, 0.0f, chase.z - own.z};
  }
  delayStarted = false;
  const glm::vec3 home = (basePosition ? basePosition->position() : own) + HomeOffset(targetX, profile_.mirror);
  return {home.x - own.x, 0.0f, home.z - own.z};
}

void CourtPlayerCore::MoveBody() {
  const bool live = RallyLive();
  if ((!allowMovement && Grounded()) || !live) {
    moveDirection.x = 0.0f;
    moveDirection.z = 0.0f;
  }
  moveDirection.y -= gravity * Time::deltaTime;
  if (controller_) controller_->Move(moveDirection * Time::deltaTime);
  if (live) EnergyRegen();
  EnergyLevels();
}

void CourtPlayerCore::StartSwingWindow() { StartRoutine(InputBuffer()); }

// ---------------------------------------------------------------- physics step

void CourtPlayerCore::OnFixedStep() {
  if (computerPlays) ComputerFixedStep();
  else HumanFixedStep();
}

void CourtPlayerCore::HumanFixedStep() {
  if (!detectHit) return;
  if (shortServe) {
    shortServe = false;
    currentShot = ShotKind::ShortServe;
    ServiceContact();
  }
  if (longServe) {
    longServe = false;
    currentShot = ShotKind::LongServe;
    ServiceContact();
  }
  const bool ownHalf = shuttle && profile_.mirror * shuttle->position().x < 0.0f;
  if (strokePossible() == 1 && ownHalf) {
    bool* flags[] = {&clear, &drive, &drop};
    const ShotKind kinds[] = {ShotKind::Clear, ShotKind::Drive, ShotKind::Drop};
    for (int i = 0; i < 3; ++i) {
      if (!*flags[i]) continue;
      *flags[i] = false;
      currentShot = kinds[i];
      PlayerContact();
    }
  }
}

void CourtPlayerCore::ComputerFixedStep() {
  if (botServe) {
    botServe = false;
    ServiceContact();
  }
  const bool ownHalf = shuttle && profile_.mirror * shuttle->position().x < 0.0f;
  if (strokePossible() == 1 && ownHalf && botShot) {
    EnergyFirstPress();
    botShot = false;
    BotShotSelection();
  }
}

void CourtPlayerCore::ServiceContact() {
  if (computerPlays) {
    currentShot = BotServeChoice(EngineIntDraw());
    botCanServe = false;
  }
  Serve();
}

void CourtPlayerCore::Serve() {
  if (shuttleObject) shuttleObject->SetActive(true);
  if (shuttle) shuttle->SetPosition(BodyPosition() + profile_.serveOffset);
  RequestAnimation("Life Swing");
  StartRoutine(FrameWait());
  StartRoutine(delayGameStart());
  if (controller_) controller_->Move(glm::vec3(0.0f));
  if (lastHitter) *lastHitter = std::string(profile_.hitterName);
  ShuttleContact();
}

bool CourtPlayerCore::MayHit() const { return !lastHitter || *lastHitter != profile_.hitterName; }

void CourtPlayerCore::PlayerContact() {
  if (!MayHit()) return;
  PlayAnimation();
  EnergyOnHit();
  ShuttleContact();
  if (lastHitter) *lastHitter = std::string(profile_.hitterName);
}

void CourtPlayerCore::AfterShuttleContact() {
  if (profile_.clearsJumpChanceOnHit) botJumpChanceRolled = false;
}

void CourtPlayerCore::PlayAnimation() {
  switch (strokeState()) {
    case kDriveZone: RequestAnimation("Drive Swing"); break;
    case kLiftZone: RequestAnimation("Life Swing"); break;
    default: RequestAnimation("Overhead Swing"); break;
  }
}

void CourtPlayerCore::BotShotSelection() {
  if (strokePossible() != 1 || !shuttle) return;
  const auto shot = rp::BotShotSelection(shuttle->position(), strokeState(), profile_.mirror, EngineIntDraw());
  if (!shot) return;
  currentShot = *shot;
  PlayerContact();
}

// ---------------------------------------------------------------- routines

Routine CourtPlayerCore::InputBuffer() {
  detectHit = true;
  EnergyFirstPress();
  RequestAnimation("Ready Position");
  StartRoutine(FrameWait());
  co_await Wait(kSwingWindow);
  clear = shortServe = longServe = drop = drive = false;
  detectHit = false;
}

Routine CourtPlayerCore::FrameWait() {
  allowMovement = false;
  co_await Wait((kSwingLock - SwingLockShortening()) * LagDueToState());
  allowMovement = true;
}

Routine CourtPlayerCore::delayGameStart() {
  co_await Wait(kRallyStartDelay);
  PointsStatics::gameStart = true;
}

Routine CourtPlayerCore::DelayBotReaction() {
  if (delayStarted) {
    co_await NextFrame();
    co_return;
  }
  const float r = Random::Range(0.0f, botDelaySpeed);
  co_await Wait(ReactionDelay(r));
  delayStarted = true;
}

Routine CourtPlayerCore::BotServeWait() {
  serveWaitStarted = true;
  co_await Wait(kBotServeWait);
  botCanServe = true;
  serveWaitStarted = false;
}

// ---------------------------------------------------------------- helpers

void CourtPlayerCore::RequestAnimation(std::string_view state) {
  lastAnimation = std::string(state);
  if (playAnimation) playAnimation(state);
}

bool CourtPlayerCore::RallyLive() const { return PointsStatics::gameStart; }

bool CourtPlayerCore::Grounded() const { return controller_ && controller_->isGrounded(); }

glm::vec3 CourtPlayerCore::BodyPosition() const { return transform().position(); }

glm::vec3 CourtPlayerCore::TargetPosition(int index) const {
  if (index >= 0 && index < kTargetCount && targets[static_cast<size_t>(index)])
    return targets[static_cast<size_t>(index)]->position();
  const_cast<CourtPlayerCore*>(this)->LogOnce("has no aim marker " + std::to_string(index) +
                                               "; aiming at the middle of the far half");
  return {-profile_.mirror * 5.0f, 0.0f, 0.0f};
}

void CourtPlayerCore::LogOnce(const std::string& what) {
  for (const std::string& seen : logged_)
    if (seen == what) return;
  logged_.push_back(what);
  Log::Error(std::string(profile_.className) + " " + what);
}

}  // namespace rp
