#pragma once
// The rules every doubles court player applies on each hit, person or computer: the
// designated receiver of the serve, the side hit counters the referee judges double hits by,
// and the formation its side's home markers take after the hit.
#include <string_view>

#include <glm/glm.hpp>

#include "players/Shot.h"
#include "scoring/Sides.h"

namespace rp {

// A rally hit is refused when this slot hit last, or while the partner still has to return
// the serve (the receiver holds the partner's slot number).
bool DoublesMayHit(std::string_view lastHitter, std::string_view ownName, int receiver, int partnerSlot);
// The receiver after a hit by `hitterSlot`: the receiver's own return clears it.
int ReceiverAfterHit(int receiver, int hitterSlot);

struct SideHitCounters {
  int redHits = 0;
  int bluHits = 0;
  friend bool operator==(const SideHitCounters&, const SideHitCounters&) = default;
};
// A hit adds one to its side's run and ends the other side's.
SideHitCounters CountSideHit(Side hitter, SideHitCounters before);

// Everything but a clear or a long serve attacks: drives (and every smash), drops, short serves.
bool IsAttackingShot(ShotKind shot);

// Indices into a half's four formation spots: 0 front (nearer the net), 1 back, 2 and 3 the
// side-by-side pair (on the Red half 2 is the -z spot, on the Blue half the +z spot).
inline constexpr int kFrontSpot = 0;
inline constexpr int kBackSpot = 1;
struct FormationEntries {
  int hitter = 0;
  int partner = 0;
};
// After an attacking shot the partners take front and back by who stands nearer the net; after
// a clear or a long serve they stand side by side, each keeping the side it stands on. Bodies
// at the moment of the hit; a tie along x or z gives the hitter the front spot on the Red
// half and the back spot on the Blue half, and the spot on the smaller-z side of its half's
// pair on Red, the larger on Blue (the partner takes the other).
FormationEntries FormationAfterHit(Side side, bool attacking, const glm::vec3& hitter, const glm::vec3& partner);

}  // namespace rp
