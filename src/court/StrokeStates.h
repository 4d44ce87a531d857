#pragma once
// Writes the stroke state of a slot into every court-player class that can fill that slot in
// any scene, so whichever class is playing the slot reads it from its own static fields.

namespace rp {

// The classes of each slot are the lists of setup/SlotClasses.h. A slot outside 1..4 is a
// programming error.
void SetSlotStroke(int slot, int strokeState, int strokePossible);

// 0/0 on every court-player class.
void ClearAllStrokeStates();

// 0/0 on the classes of the match scenes only, singles, doubles and online (the referee's clean-up
// after a rally).
void ClearMatchStrokeStates();

}  // namespace rp
