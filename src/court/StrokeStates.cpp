#include "court/StrokeStates.h"

#include <cassert>

#include "setup/Register.h"

namespace rp {
namespace {

template <class... Owners>
void Write(int strokeState, int strokePossible) {
  ((Owners::strokeState = strokeState, Owners::strokePossible = strokePossible), ...);
}

}  // namespace

void SetSlotStroke(int slot, int strokeState, int strokePossible) {
  switch (slot) {
    case 1:
      Write<PlayerMovementStatics, PlayerMovementTrainStatics, BackgroundBot1Statics, DubP1MoveStatics>(
          strokeState, strokePossible);
      break;
    case 2:
      Write<BotMovementStatics, CoachStatics, BackgroundBot2Statics, DubP2MoveStatics>(strokeState, strokePossible);
      break;
    case 3:
      Write<DubP3MoveStatics>(strokeState, strokePossible);
      break;
    case 4:
      Write<DubP4MoveStatics>(strokeState, strokePossible);
      break;
    default:
      assert(false && "slot must be 1..4");
  }
}

void ClearAllStrokeStates() {
  for (int slot = 1; slot <= 4; ++slot) SetSlotStroke(slot, 0, 0);
}

void ClearMatchStrokeStates() {
  Write<PlayerMovementStatics, BotMovementStatics, DubP1MoveStatics, DubP2MoveStatics, DubP3MoveStatics,
        DubP4MoveStatics>(0, 0);
}

}  // namespace rp
