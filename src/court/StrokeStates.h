#pragma once
// Writes the stroke state of a slot into every court-player class that can fill that slot in
// any scene, so whichever class is playing the slot reads it from its own static fields.

namespace rp {

// Slot 1: PlayerMovement, PlayerMovementTrain, BackgroundBot1, DubP1Move.
// Slot 2: BotMovement, Coach, BackgroundBot2, DubP2Move. Slot 3: DubP3Move. Slot 4: DubP4Move.
// A slot outside 1..4 is a programming error.
void SetSlotStroke(int slot, int strokeState, int strokePossible);

// 0/0 on all ten classes.
void ClearAllStrokeStates();

// 0/0 on the six classes of the match scene only (the referee's clean-up after a rally).
void ClearMatchStrokeStates();

}  // namespace rp
