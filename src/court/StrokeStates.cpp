/*
 * Writes a pair of stroke values into the static fields of whole lists of classes; the public
 * functions differ only in the list they pass to Write.
 */
#include "court/StrokeStates.h"

#include <cassert>

#include "setup/SlotClasses.h"

namespace rp {
namespace {

template <class List>
void Write(List list, int strokeState, int strokePossible) {
  // The lambda is instantiated once per class, since each Owner is a type and no object is needed.
  ForEachClass(list, [&]<class Owner>() {
    Owner::strokeState = strokeState;
    Owner::strokePossible = strokePossible;
  });
}

}  // namespace

void SetSlotStroke(int slot, int strokeState, int strokePossible) {
  const bool known = WithSlotClasses(slot, [&](auto list) { Write(list, strokeState, strokePossible); });
  assert(known && "slot must be 1..4");
  (void)known;
}

void ClearAllStrokeStates() { Write(AllCourtPlayerClasses{}, 0, 0); }

void ClearMatchStrokeStates() {
  Write(SinglesMatchClasses{}, 0, 0);
  Write(DoublesMatchClasses{}, 0, 0);
  Write(OnlineMatchClasses{}, 0, 0);
}

}  // namespace rp
