#pragma once
// Binds the one court-player core to a game class's own static fields.
//
//   class PlayerMovement : public CourtPlayer<PlayerMovementStatics>, public PlayerMovementStatics
//
// The statics block is named twice on purpose: CourtPlayer reads it through qualified names
// only, so the class inherits each static exactly once and `PlayerMovement::energyCurr` is
// the value the scoring component reaches by class.
#include "players/CourtPlayerCore.h"

namespace rp {

template <class Statics>
class CourtPlayer : public CourtPlayerCore {
 protected:
  explicit CourtPlayer(const CourtPlayerProfile& profile) : CourtPlayerCore(profile, Bind()) {}

 private:
  static SlotStaticsRef Bind() {
    SlotStaticsRef refs;
    refs.strokeState = &Statics::strokeState;
    refs.strokePossible = &Statics::strokePossible;
    refs.energyCurr = &Statics::energyCurr;
    refs.energyMax = &Statics::energyMax;
    if constexpr (requires { Statics::xTargetHitTo; }) {
      refs.xTargetHitTo = &Statics::xTargetHitTo;
      refs.zTargetHitTo = &Statics::zTargetHitTo;
    }
    return refs;
  }
};

}  // namespace rp
