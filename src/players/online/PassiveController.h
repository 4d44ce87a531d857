#pragma once
// Drives nothing: the copy of the other device's player, whose position, animation and shots
// the networking side sets. It reads no input, never serves or swings, and leaves the body
// where it is put (no movement, no gravity).
#include "players/CourtPlayerController.h"

namespace rp {

class PassiveController : public CourtPlayerController {
 public:
  FrameIntent Frame(CourtPlayerCore& /*player*/) override { return FrameIntent::Still(); }
  void FixedStep(CourtPlayerCore& /*player*/) override {}
  int ChooseTarget(CourtPlayerCore& /*player*/, ShotKind /*shot*/) override { return 0; }
};

}  // namespace rp
