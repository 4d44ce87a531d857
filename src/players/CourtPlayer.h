#pragma once
// Binds the one court-player core to a game class's own static fields.
//
//   class PlayerMovement : public CourtPlayer<PlayerMovementStatics>, public PlayerMovementStatics
//
// Statics that the block has and the core needs (stroke state, energy, aim point, and the
// menu rally's allowMovement and delayStarted) are bound here by name; a class without energy
// statics plays without energy.
//
// The statics block is named twice on purpose: CourtPlayer reads it through qualified names
// only, so the class inherits each static exactly once and `PlayerMovement::energyCurr` is
// the value the scoring component reaches by class.
//
// AimOwner holds the aim point the class writes (a doubles side shares one); Core is the
// algorithm set it runs (the doubles players add their side's rules to the one core).
#include "players/CourtPlayerCore.h"

namespace rp {

template <class Statics, class AimOwner = Statics, class Core = CourtPlayerCore>
class CourtPlayer : public Core {
 protected:
  template <class... Extra>
  explicit CourtPlayer(const CourtPlayerProfile& profile, const Extra&... extra) : Core(profile, Bind(), extra...) {}

 private:
  static SlotStaticsRef Bind() {
    SlotStaticsRef refs;
    refs.strokeState = &Statics::strokeState;
    refs.strokePossible = &Statics::strokePossible;
    if constexpr (requires { Statics::energyCurr; }) {
      refs.energyCurr = &Statics::energyCurr;
      refs.energyMax = &Statics::energyMax;
    }
    if constexpr (requires { AimOwner::xTargetHitTo; }) {
      refs.xTargetHitTo = &AimOwner::xTargetHitTo;
      refs.zTargetHitTo = &AimOwner::zTargetHitTo;
    }
    // The menu rally's players keep these two as statics (the background option writes them).
    if constexpr (requires { Statics::allowMovement; }) refs.allowMovement = &Statics::allowMovement;
    if constexpr (requires { Statics::delayStarted; }) refs.delayStarted = &Statics::delayStarted;
    return refs;
  }
};

}  // namespace rp
