/*
 * Translates a person's input actions into movement and shots for the court player. Frame reads
 * the stick and turns button presses into request flags; FixedStep later consumes the flags and
 * makes the contact, so a press between two physics steps is not lost. With a swing window,
 * InputBuffer opens detectHit for a while and wipes unused requests at its end.
 */
#include "players/HumanController.h"

#include "players/CourtPlayerCore.h"

namespace rp {
namespace {

// Swing window after a shot button (s).
constexpr float kSwingWindow = 0.2f;

}  // namespace

void HumanController::Start(CourtPlayerCore& /*player*/) {
  clear = drive = drop = shortServe = longServe = false;
  detectHit = false;
}

void HumanController::Frame(CourtPlayerCore& p) {
  const float mirror = p.profile().mirror;
  // Read even while movement is not allowed, because ChooseTarget aims from the stored stick.
  const float moveH = p.actions.Axis(p.player, "Move Horizontal");
  const float moveV = p.actions.Axis(p.player, "Move Vertical");
  if (p.sideView && p.sideView()) {
    // The mirror here cancels the one in moveDirection: for mirror 1 and -1 alike, the side view
    // ends in (-moveH, 0, moveV), so a stick direction means the same on both halves.
    p.horizontal = mirror * moveV;
    p.vertical = -mirror * moveH;
  } else {
    p.horizontal = moveH;
    p.vertical = moveV;
  }

  if (p.AllowMovement()) {
    if (p.RallyLive()) {
      if (p.actions.ButtonDown(p.player, "Clear")) Request(p, clear);
      if (p.actions.ButtonDown(p.player, "Drive")) Request(p, drive);
      if (p.actions.ButtonDown(p.player, "Drop")) Request(p, drop);
      // Direction changes only on the ground, so the stick cannot steer a jump; MoveBody still
      // runs every frame.
      if (p.Grounded()) {
        p.moveDirection = mirror * glm::vec3(p.vertical, 0.0f, p.horizontal) * p.newSpd;
        if (p.actions.Button(p.player, "Jump")) p.Jump();
      }
    } else if (p.MustServe()) {
      p.RequestAnimation("Serve Ready");
      if (p.actions.ButtonDown(p.player, "Drop")) Request(p, shortServe);
      if (p.actions.ButtonDown(p.player, "Clear")) Request(p, longServe);
    }
  }
  p.MoveBody();
}

void HumanController::Request(CourtPlayerCore& p, bool& flag) {
  flag = true;
  if (p.rules().control.swingWindow) p.StartRoutine(InputBuffer(p));
}

void HumanController::FixedStep(CourtPlayerCore& p) {
  if (p.rules().control.swingWindow && !detectHit) return;
  if (shortServe) {
    // Cleared before the contact so that one press serves once.
    shortServe = false;
    p.currentShot = ShotKind::ShortServe;
    p.ServiceContact();
  }
  if (longServe) {
    longServe = false;
    p.currentShot = ShotKind::LongServe;
    p.ServiceContact();
  }
  const bool inZone = p.strokePossible() == 1 && p.ShuttleOnOwnHalf();
  // With a swing window the request stays pending, so a slightly early press still hits if the
  // shuttle arrives in time.
  if (!inZone && p.rules().control.swingWindow) return;
  bool* flags[] = {&clear, &drive, &drop};
  const ShotKind kinds[] = {ShotKind::Clear, ShotKind::Drive, ShotKind::Drop};
  for (int i = 0; i < 3; ++i) {
    if (!*flags[i]) continue;
    *flags[i] = false;
    // The kind is set before the contact or the miss so that both work with this shot.
    p.currentShot = kinds[i];
    if (inZone) p.PlayerContact();
    else if (p.rules().control.missedSwings) p.SwingAndMiss();
  }
}

int HumanController::ChooseTarget(CourtPlayerCore& p, ShotKind shot) {
  return TargetIndexFromStick(shot, p.horizontal, p.BodyPosition().z, p.profile().mirror);
}

Routine HumanController::InputBuffer(CourtPlayerCore& p) {
  detectHit = true;
  p.EnergyFirstPress();
  p.RequestAnimation("Ready Position");
  p.StartSwingLock();
  co_await Wait(kSwingWindow);
  // Requests that met no shuttle expire here instead of firing at a later one.
  clear = shortServe = longServe = drop = drive = false;
  detectHit = false;
}

}  // namespace rp
