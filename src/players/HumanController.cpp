/*
 * Turns a person's stick and buttons into intents for the core. Frame reads the input and records
 * each shot press as a flag; ServeStep and SwingStep later turn the flags into strokes and clear
 * them. With a swing window, detectHit gates both steps: SwingWindow sets it, and drops whatever
 * is still pending when the window closes.
 */
#include "players/HumanController.h"

#include "players/CourtPlayerView.h"

namespace rp {
namespace {

// Swing window after a shot button (s).
constexpr float kSwingWindow = 0.2f;

}  // namespace

void HumanController::Start(CourtPlayerCore& /*player*/) {
  clear = drive = drop = shortServe = longServe = false;
  detectHit = false;
}

FrameIntent HumanController::Frame(CourtPlayerCore& p) {
  FrameIntent intent;
  const float mirror = p.profile().mirror;
  const float moveH = p.actions.Axis(p.player, "Move Horizontal");
  const float moveV = p.actions.Axis(p.player, "Move Vertical");
  // In side view the two axes are swapped and mirrored. The run below multiplies by mirror again,
  // so its sign cancels there: x follows -moveH and z follows moveV on either side of the net.
  const glm::vec2 stick = p.sideView && p.sideView() ? glm::vec2(mirror * moveV, -mirror * moveH) : glm::vec2(moveH, moveV);
  intent.stick = stick;

  if (p.AllowMovement()) {
    if (View(p).RallyLive()) {
      if (p.actions.ButtonDown(p.player, "Clear")) Request(p, clear, intent);
      if (p.actions.ButtonDown(p.player, "Drive")) Request(p, drive, intent);
      if (p.actions.ButtonDown(p.player, "Drop")) Request(p, drop, intent);
      if (View(p).Grounded()) {
        intent.run = mirror * glm::vec3(stick.y, 0.0f, stick.x) * p.newSpd;
        intent.jump = p.actions.Button(p.player, "Jump");
      }
    } else if (View(p).MustServe()) {
      intent.animation = "Serve Ready";
      if (p.actions.ButtonDown(p.player, "Drop")) Request(p, shortServe, intent);
      if (p.actions.ButtonDown(p.player, "Clear")) Request(p, longServe, intent);
    }
  }
  return intent;
}

void HumanController::Request(CourtPlayerCore& p, bool& flag, FrameIntent& intent) {
  flag = true;
  if (!p.rules().control.swingWindow) return;
  ++intent.swingWindows;
  p.StartRoutine(SwingWindow());
}

StrokeIntent HumanController::ServeStep(CourtPlayerCore& p) {
  StrokeIntent intent;
  if (p.rules().control.swingWindow && !detectHit) return intent;
  if (shortServe) {
    shortServe = false;
    intent.Add(StrokeIntent::Kind::Serve, ShotKind::ShortServe);
  }
  if (longServe) {
    longServe = false;
    intent.Add(StrokeIntent::Kind::Serve, ShotKind::LongServe);
  }
  return intent;
}

StrokeIntent HumanController::SwingStep(CourtPlayerCore& p) {
  StrokeIntent intent;
  if (p.rules().control.swingWindow && !detectHit) return intent;
  const bool inZone = p.strokePossible() == 1 && View(p).ShuttleOnOwnHalf();
  // Returns before touching the flags, so an early press still hits if the shuttle enters the zone
  // before the window closes. Without a window the loop runs anyway and uses the press up, as a
  // miss where missedSwings is set.
  if (!inZone && p.rules().control.swingWindow) return intent;
  bool* flags[] = {&clear, &drive, &drop};
  const ShotKind kinds[] = {ShotKind::Clear, ShotKind::Drive, ShotKind::Drop};
  for (int i = 0; i < 3; ++i) {
    if (!*flags[i]) continue;
    *flags[i] = false;
    if (inZone) intent.Add(StrokeIntent::Kind::Hit, kinds[i]);
    else if (p.rules().control.missedSwings) intent.Add(StrokeIntent::Kind::Miss, kinds[i]);
  }
  return intent;
}

int HumanController::ChooseTarget(CourtPlayerCore& p, ShotKind shot) {
  return TargetIndexFromStick(shot, p.horizontal, p.BodyPosition().z, p.profile().mirror);
}

Routine HumanController::SwingWindow() {
  // The core pays the press, takes the ready stance and starts the swing lock.
  detectHit = true;
  co_await Wait(kSwingWindow);
  // Requests not played within the 0.2 s lapse here; left set, they would be played in the next
  // window.
  clear = shortServe = longServe = drop = drive = false;
  detectHit = false;
}

}  // namespace rp
