#pragma once
// Who drives a court player. The core (CourtPlayerCore) owns the body, the hit resolution and
// the energy; each frame and each physics step it asks its controller what to do, and the
// controller answers through the core's actions (move, jump, open a swing window, serve, hit).
//
//   HumanController     a person's named input actions (a keyboard, a pad, the autopilot)
//   ComputerController  the computer's rules, from the class's computer rule table
//   RemoteController    the moves and hits another device sends (online copies)
//
// A controller keeps its own state (a person's pending shots, the computer's reaction
// delay); the core keeps none of it.
#include "players/Shot.h"

namespace rp {

class CourtPlayerCore;

class CourtPlayerController {
 public:
  virtual ~CourtPlayerController() = default;

  // The player starts: the core has reset its own state and chosen its stats.
  virtual void Start(CourtPlayerCore& /*player*/) {}
  // Once per frame: read, decide, and move the body (CourtPlayerCore::MoveBody).
  virtual void Frame(CourtPlayerCore& player) = 0;
  // Once per physics step: play a pending serve or shot.
  virtual void FixedStep(CourtPlayerCore& player) = 0;
  // The target index (0..12) of the shot being struck.
  virtual int ChooseTarget(CourtPlayerCore& player, ShotKind shot) = 0;
  // Called after each of the player's own hits and serves, once the shuttle flies.
  virtual void AfterOwnHit(CourtPlayerCore& /*player*/) {}
  virtual bool IsComputer() const { return false; }
};

}  // namespace rp
