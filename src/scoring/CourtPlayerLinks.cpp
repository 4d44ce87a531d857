#include "scoring/CourtPlayerLinks.h"

#include <cassert>

#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "scoring/Points.h"

namespace rp {

void LinkSinglesPlayer(Points& points, int slot, Object& body) {
  assert((slot == 1 || slot == 2) && "singles slots are 1 and 2");
  auto* controller = body.GetComponent<CharacterController>();
  if (slot == 1) {
    points.singP1 = &body;
    points.playerLocation = &body.transform;
    points.playerMovement = controller;
  } else {
    points.singP2 = &body;
    points.player2Location = &body.transform;
    points.player2Movement = controller;
  }
}

void LinkDoublesPlayer(Points& points, int slot, Object& body) {
  assert(slot >= 1 && slot <= 4 && "doubles slots are 1 to 4");
  auto* controller = body.GetComponent<CharacterController>();
  Object** objects[] = {&points.doubP1, &points.doubP2, &points.doubP3, &points.doubP4};
  Transform** locations[] = {&points.doubP1Location, &points.doubP2Location, &points.doubP3Location,
                             &points.doubP4Location};
  CharacterController** controllers[] = {&points.doubPlayer1Movement, &points.doubPlayer2Movement,
                                         &points.doubPlayer3Movement, &points.doubPlayer4Movement};
  *objects[slot - 1] = &body;
  *locations[slot - 1] = &body.transform;
  *controllers[slot - 1] = controller;
}

}  // namespace rp
