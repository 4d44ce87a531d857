/*
 * Keeps at most one shot pending: Hit opens it, and the other side's Hit or the first collision
 * that counts as a landing closes it through End.
 */
#include "launch/ShotTally.h"

#include "court/NetHitSound.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace rp {

void ShotTally::Hit(int side) {
  if (pendingSide_ != 0 && pendingSide_ != side) End(ShotEnd::In, false);  // returned
  pendingSide_ = side;
  touchedNet_ = false;
  ++sides_[static_cast<std::size_t>(side == 1 ? 0 : 1)].shots;
  ++rallyShots_;
}

// With nothing pending this does nothing, so later bounces of a landed shuttle are not counted. A
// returned shot arrives with landed false: it counts as In but is neither a winner nor reported to
// onLanding.
void ShotTally::End(ShotEnd end, bool landed) {
  if (pendingSide_ == 0) return;
  SideShots& side = sides_[static_cast<std::size_t>(pendingSide_ == 1 ? 0 : 1)];
  ++side.ends[static_cast<std::size_t>(end)];
  if (end == ShotEnd::In && landed) ++side.winners;
  if (landed && onLanding) onLanding(pendingSide_, end, transform().position());
  pendingSide_ = 0;
}

void ShotTally::OnCollisionEnter(Collision& c) {
  if (pendingSide_ == 0) return;
  if (c.object && c.object->GetComponent<NetHitSound>()) {
    touchedNet_ = true;
    return;
  }
  const std::string& tag = c.tag();
  const bool red = pendingSide_ == 1;
  // Which half it came down on: the court and body tags say; the out floor by its x.
  bool onOwnHalf = false;
  if (tag == "In" || tag == "BotCollision") onOwnHalf = !red;
  else if (tag == "In2" || tag == "PlayerCollision") onOwnHalf = red;
  else if (tag == "Out") onOwnHalf = red == (transform().position().x < 0.0f);
  else return;  // posts, walls: the flight goes on
  // Touching the net matters only on the hitter's own half; a shot that clips it and crosses is
  // still In or Out.
  if (!onOwnHalf) End(tag == "Out" ? ShotEnd::Out : ShotEnd::In);
  else End(touchedNet_ ? ShotEnd::Net : (tag == "Out" ? ShotEnd::Out : ShotEnd::Own));
}

}  // namespace rp
