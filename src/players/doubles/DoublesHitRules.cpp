/*
 * Stateless rules for a doubles hit: callers pass in the current values and store the results
 * themselves.
 */
#include "players/doubles/DoublesHitRules.h"

namespace rp {

bool DoublesMayHit(std::string_view lastHitter, std::string_view ownName, int receiver, int partnerSlot) {
  return lastHitter != ownName && receiver != partnerSlot;
}

// With receiver 3, a hit by slot 3 gives 0, which matches no slot; a hit by slot 1 leaves 3.
int ReceiverAfterHit(int receiver, int hitterSlot) { return receiver == hitterSlot ? 0 : receiver; }

// From {2, 0} a Red hit gives {3, 0}, and a Blue hit after that gives {0, 1}.
SideHitCounters CountSideHit(Side hitter, SideHitCounters before) {
  if (hitter == Side::Red) return {before.redHits + 1, 0};
  if (hitter == Side::Blue) return {0, before.bluHits + 1};
  return before;
}

bool IsAttackingShot(ShotKind shot) { return shot != ShotKind::Clear && shot != ShotKind::LongServe; }

FormationEntries FormationAfterHit(Side side, bool attacking, const glm::vec3& hitter, const glm::vec3& partner) {
  const bool red = side == Side::Red;
  int entry = 0;
  if (attacking) {
    // On the Red half a smaller x is farther from the net, on the Blue half nearer.
    const bool hitterSmallerX = hitter.x < partner.x;
    // Red hitter at x -5, partner at -2: the hitter gets 1 (back), the partner 0 (front).
    entry = red ? (hitterSmallerX ? kBackSpot : kFrontSpot) : (hitterSmallerX ? kFrontSpot : kBackSpot);
    return {entry, entry == kFrontSpot ? kBackSpot : kFrontSpot};
  }
  const bool hitterLargerZ = hitter.z > partner.z;
  entry = red ? (hitterLargerZ ? 3 : 2) : (hitterLargerZ ? 2 : 3);
  return {entry, entry == 2 ? 3 : 2};
}

}  // namespace rp
