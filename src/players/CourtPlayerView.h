#pragma once
// What a court player's deciders may read of it and nobody else needs: the rally's state as
// this player sees it, the floor under it, the shuttle's half and the computer's strength.
// Only a controller (CourtPlayerController::View) and the person's autopilot make one; the
// scenes, the referee and the presentation read the core's public queries instead.
#include "players/CourtPlayerCore.h"

namespace rp {

class Autopilot;

class CourtPlayerView {
 public:
  bool RallyLive() const { return core_.RallyLive(); }
  // The rally is not live and Points.server names this slot.
  bool MustServe() const { return core_.MustServe(); }
  bool Grounded() const { return core_.Grounded(); }
  bool ShuttleOnOwnHalf() const { return core_.ShuttleOnOwnHalf(); }
  // The opponent side hit last: the computer's jump chance and chase apply.
  bool OpponentHitLast() const { return core_.OpponentHitLast(); }
  // The computer's strength, read when it starts.
  int levelOfBot() const { return core_.levelOfBot; }

 private:
  friend class CourtPlayerController;
  friend class Autopilot;
  explicit CourtPlayerView(const CourtPlayerCore& core) : core_(core) {}

  const CourtPlayerCore& core_;
};

inline CourtPlayerView CourtPlayerController::View(const CourtPlayerCore& player) { return CourtPlayerView(player); }

}  // namespace rp
