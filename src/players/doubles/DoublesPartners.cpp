/*
 * Sets up slots 2, 3 and 4 by handing each one's profile and side rules to the shared player, then
 * pointing its opponent aim at the statics that the other half writes. Character selection passes
 * on a level that counts only when the computer plays the slot.
 */
#include "players/doubles/DoublesPartners.h"

namespace rp {

int DoublesInputPlayer(int slot, bool blueIsComputer) {
  switch (slot) {
    case 1: return 0;
    case 2: return 1;
    // With the computer on the Blue side input player 1 is free for the second person.
    case 3: return blueIsComputer ? 1 : 2;
    // Slot 4, and also a number outside 1 to 4.
    default: return 3;
  }
}

DubP2Move::DubP2Move() : CourtPlayer(kDubP2MoveProfile, kDubP2Rules) {
  opponentAimX = &DubP1MoveStatics::xTargetHitTo;
  opponentAimZ = &DubP1MoveStatics::zTargetHitTo;
}

void DubP2Move::CharacterSelect() { CharacterOrStrength(playerType, CurrentMatchConfig().difficulty); }

DubP3Move::DubP3Move() : CourtPlayer(kDubP3MoveProfile, kDubP3Rules) {
  // Slot 4 writes its aim into these same statics, so one pair covers both Blue hitters.
  opponentAimX = &DubP2MoveStatics::xTargetHitTo;
  opponentAimZ = &DubP2MoveStatics::zTargetHitTo;
}

void DubP3Move::CharacterSelect() { CharacterOrStrength(playerType, PlayerMovementStatics::playerLevel); }

int DubP3Move::InputPlayer() const { return DoublesInputPlayer(3, CurrentMatchConfig().blueIsComputer); }

DubP4Move::DubP4Move() : CourtPlayer(kDubP4MoveProfile, kDubP4Rules) {
  opponentAimX = &DubP1MoveStatics::xTargetHitTo;
  opponentAimZ = &DubP1MoveStatics::zTargetHitTo;
}

void DubP4Move::CharacterSelect() { CharacterOrStrength(playerType, CurrentMatchConfig().difficulty); }

}  // namespace rp
