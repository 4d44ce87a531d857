#pragma once
// Which court-player classes can fill each slot, declared once. Everything that must reach
// "whichever class plays this slot" (the racquet zones' stroke-state writes, the referee's
// energy recovery and rally-end clears, the register's reset and its test snapshot) loops
// over these lists, so a new class is added here and nowhere else.
//
//   ForEachClass<Slot1Classes>([]<class Owner>() { Owner::strokeState = 0; });
#include "setup/Register.h"

namespace rp {

template <class... Owners>
struct ClassList {};

// Slot 1, Red: singles, training, menu rally, doubles, online.
using Slot1Classes = ClassList<PlayerMovementStatics, PlayerMovementTrainStatics, BackgroundBot1Statics, DubP1MoveStatics,
                               NetworkPlayerStatics>;
// Slot 2, Blue: singles, training, menu rally, doubles, online.
using Slot2Classes =
    ClassList<BotMovementStatics, CoachStatics, BackgroundBot2Statics, DubP2MoveStatics, NetworkBotStatics>;
// Slots 3 and 4 exist in doubles only.
using Slot3Classes = ClassList<DubP3MoveStatics>;
using Slot4Classes = ClassList<DubP4MoveStatics>;

// The court players of a match scene, by mode.
using SinglesMatchClasses = ClassList<PlayerMovementStatics, BotMovementStatics>;
using DoublesMatchClasses = ClassList<DubP1MoveStatics, DubP2MoveStatics, DubP3MoveStatics, DubP4MoveStatics>;
using OnlineMatchClasses = ClassList<NetworkPlayerStatics, NetworkBotStatics>;

// Every court-player class, slot by slot.
using AllCourtPlayerClasses =
    ClassList<PlayerMovementStatics, PlayerMovementTrainStatics, BackgroundBot1Statics, DubP1MoveStatics,
              BotMovementStatics, CoachStatics, BackgroundBot2Statics, DubP2MoveStatics, DubP3MoveStatics,
              DubP4MoveStatics, NetworkPlayerStatics, NetworkBotStatics>;

// Calls f.template operator()<Owner>() for each class of the list, in order.
template <class... Owners, class F>
void ForEachClass(ClassList<Owners...>, F&& f) {
  (f.template operator()<Owners>(), ...);
}
template <class List, class F>
void ForEachClass(F&& f) {
  ForEachClass(List{}, f);
}

// Calls f with the list of the classes that can fill `slot` (1..4); false for another slot.
template <class F>
bool WithSlotClasses(int slot, F&& f) {
  switch (slot) {
    case 1: f(Slot1Classes{}); return true;
    case 2: f(Slot2Classes{}); return true;
    case 3: f(Slot3Classes{}); return true;
    case 4: f(Slot4Classes{}); return true;
    default: return false;
  }
}

}  // namespace rp
