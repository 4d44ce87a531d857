#pragma once
// A person drives the court player through the named input actions of its input player
// (the core's `actions`, which tests and the autopilot script like a keyboard would).
//
// A shot button opens the 0.2 s swing window: a request (clear, drive, drop, or a serve)
// waits in it, and the physics step plays it when the shuttle is in one of the player's
// racquet zones on its own half. A class without a swing window (ControlRules::swingWindow)
// keeps each request until the next physics step plays it.
#include "platform/core/Routine.h"
#include "players/CourtPlayerController.h"

namespace rp {

class HumanController : public CourtPlayerController {
 public:
  // Pending requests and the open swing window.
  bool clear = false, drive = false, drop = false, shortServe = false, longServe = false;
  bool detectHit = false;

  void Start(CourtPlayerCore& player) override;
  FrameIntent Frame(CourtPlayerCore& player) override;
  StrokeIntent ServeStep(CourtPlayerCore& player) override;
  StrokeIntent SwingStep(CourtPlayerCore& player) override;
  int ChooseTarget(CourtPlayerCore& player, ShotKind shot) override;

 private:
  void Request(CourtPlayerCore& player, bool& flag, FrameIntent& intent);
  Routine SwingWindow();
};

}  // namespace rp
