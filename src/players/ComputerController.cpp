/*
 * Plays a court player by computer: Frame decides where to run and when to jump, while ServeStep
 * and SwingStep issue the strokes. Waiting is left to routines that set a flag when they end.
 * Frame turns botCanServe into botServe and delayStarted into botShot, and the step methods spend
 * those. The delay flag can live outside the controller, so code elsewhere can read or reset it.
 */
#include "players/ComputerController.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "players/BotRules.h"
#include "players/CourtPlayerView.h"

namespace rp {
namespace {

// The computer runs at full speed beyond this distance from its goal (units).
constexpr float kFullSpeedDistance = 0.5f;

}  // namespace

// A null pointer selects the controller's own flag; any other flag is shared and must outlive the
// controller.
ComputerController::ComputerController(bool* delayStartedStatic)
    : delayStarted_(delayStartedStatic ? delayStartedStatic : &ownDelayStarted_) {}

void ComputerController::Start(CourtPlayerCore& /*player*/) {
  botCanServe = false;
  serveWaitStarted = false;
  delayStarted() = false;
  botJumpChanceRolled = false;
}

FrameIntent ComputerController::Frame(CourtPlayerCore& p) {
  FrameIntent intent;
  // The computer reads its input player like everyone else and then ignores it.
  intent.stick = glm::vec2(p.actions.Axis(p.player, "Move Horizontal"), p.actions.Axis(p.player, "Move Vertical"));

  const ComputerRules& rules = p.rules().computer;
  if (p.AllowMovement()) {
    if (!View(p).RallyLive()) {
      if (View(p).MustServe()) {
        intent.animation = "Serve Ready";
        // serveWaitStarted keeps the frames during the wait from starting a second one.
        if (!serveWaitStarted) {
          if (botCanServe) botServe = true;
          else p.StartRoutine(BotServeWait());
        }
      }
    } else {
      if (delayStarted()) botShot = true;
      if (View(p).Grounded()) {
        const glm::vec3 own = p.BodyPosition();
        const glm::vec3 ball = p.shuttle ? p.shuttle->position() : own;
        const bool opponentHitLast = View(p).OpponentHitLast();
        glm::vec3 goal = Goal(p, own, ball, opponentHitLast);
        // Beyond 0.5 units only the direction counts; nearer, speed falls with distance. At 2
        // units it runs at newSpd, at 0.4 units at 0.4 × newSpd. The threshold also keeps a zero
        // goal from being normalized.
        if (glm::length(goal) > kFullSpeedDistance) goal = glm::normalize(goal);
        intent.run = goal * p.newSpd;
        // One draw only: the flag stays set until AfterOwnHit clears it. With a jumpDraw of 4,
        // draws of 1 to 3 jump and 0 does not.
        if (opponentHitLast && !botJumpChanceRolled && JumpChanceInReach(ball, own, View(p).levelOfBot(), rules)) {
          botJumpChanceRolled = true;
          intent.jump = JumpDrawJumps(Random::Range(0, rules.jumpDraw));
        }
      }
    }
  }
  return intent;
}

glm::vec3 ComputerController::Goal(CourtPlayerCore& p, const glm::vec3& own, const glm::vec3& ball,
                                   bool opponentHitLast) {
  const ComputerRules& rules = p.rules().computer;
  const float mirror = p.profile().mirror;
  if (opponentHitLast) {
    // Close: straight under the shuttle, without waiting for the reaction delay.
    if (ShuttleClose(ball, own, rules)) return {ball.x - own.x, 0.0f, ball.z - own.z};
    p.StartRoutine(DelayBotReaction(p));
    // Stands still until the reaction wait has ended, then chases the aim point.
    if (!delayStarted()) return glm::vec3(0.0f);
    const float ax = p.opponentAimX ? *p.opponentAimX : own.x;
    const float az = p.opponentAimZ ? *p.opponentAimZ : own.z;
    const glm::vec3 chase = ChasePoint(ax, az, mirror, rules);
    return {chase.x - own.x, 0.0f, chase.z - own.z};
  }
  // The opponent did not hit last, so the reaction is disarmed before the next incoming shot.
  delayStarted() = false;
  glm::vec3 home = p.basePosition ? p.basePosition->position() : own;
  if (rules.homeOffset) home += HomeOffset(p.targetX, mirror);
  return {home.x - own.x, 0.0f, home.z - own.z};
}

StrokeIntent ComputerController::ServeStep(CourtPlayerCore& /*player*/) {
  StrokeIntent intent;
  if (botServe) {
    botServe = false;
    const ShotKind serve = BotServeChoice(EngineIntDraw());
    // Spent with the serve, so another serve needs a new wait.
    botCanServe = false;
    intent.Add(StrokeIntent::Kind::Serve, serve);
  }
  return intent;
}

StrokeIntent ComputerController::SwingStep(CourtPlayerCore& p) {
  StrokeIntent intent;
  const bool ready = !p.rules().computer.swingNeedsOwnHalf || (p.strokePossible() == 1 && View(p).ShuttleOnOwnHalf());
  if (ready && botShot && MaySwing(p)) {
    // The press's energy does not enter the shot's choice, so the choice may be drawn first.
    intent.Add(StrokeIntent::Kind::OpenSwing);
    // Spent even when ShotSelection returns nothing, which leaves a swing without a hit. Frame
    // arms it again in a live rally while delayStarted holds.
    botShot = false;
    if (const auto shot = ShotSelection(p)) intent.Add(StrokeIntent::Kind::Hit, *shot);
  }
  return intent;
}

std::optional<ShotKind> ComputerController::ShotSelection(CourtPlayerCore& p) {
  if (p.strokePossible() != 1 || !p.shuttle) return std::nullopt;
  return BotShotSelection(p.shuttle->position(), p.strokeState(), p.profile().mirror, EngineIntDraw(),
                          p.rules().computer);
}

int ComputerController::ChooseTarget(CourtPlayerCore& p, ShotKind shot) {
  return ComputerTargetIndex(shot, p.BodyPosition().z, p.profile().mirror, EngineIntDraw(), p.rules().computer);
}

void ComputerController::AfterOwnHit(CourtPlayerCore& /*player*/) { botJumpChanceRolled = false; }

Routine ComputerController::DelayBotReaction(CourtPlayerCore& p) {
  if (delayStarted()) {
    co_await NextFrame();
    co_return;
  }
  const ComputerRules& rules = p.rules().computer;
  // Without reactionRandom, r is 0 and botDelaySpeed has no effect on the delay.
  const float r = rules.reactionRandom ? Random::Range(0.0f, p.botDelaySpeed) : 0.0f;
  co_await Wait(ReactionDelay(r, rules));
  delayStarted() = true;
}

Routine ComputerController::BotServeWait() {
  serveWaitStarted = true;
  co_await Wait(kBotServeWait);
  botCanServe = true;
  serveWaitStarted = false;
}

}  // namespace rp
