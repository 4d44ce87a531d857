/*
 * Fills one entry of the referee's singles or doubles slots with plain pointers into a player's
 * body, which must therefore outlive their use.
 */
#include "scoring/CourtPlayerLinks.h"

#include <cassert>

#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "scoring/Points.h"

namespace rp {

namespace {

void Link(Points::SlotLink& link, Object& body) {
  link.body = &body;
  link.location = &body.transform;
  // Looked up once, here, so the controller has to be on the body before it is linked.
  link.movement = body.GetComponent<CharacterController>();
}

}  // namespace

void LinkSinglesPlayer(Points& points, int slot, Object& body) {
  // Debug builds stop on a bad slot; where asserts are compiled out, the test below ignores it and
  // the array is left alone.
  assert((slot == 1 || slot == 2) && "singles slots are 1 and 2");
  if (slot == 1 || slot == 2) Link(points.singlesSlots[static_cast<size_t>(slot)], body);
}

void LinkDoublesPlayer(Points& points, int slot, Object& body) {
  assert(slot >= 1 && slot <= 4 && "doubles slots are 1 to 4");
  if (slot >= 1 && slot <= 4) Link(points.doublesSlots[static_cast<size_t>(slot)], body);
}

}  // namespace rp
