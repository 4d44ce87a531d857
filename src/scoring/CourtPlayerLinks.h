#pragma once
// Hooks a court player's body into the referee: the object it activates for the mode, the
// transform it teleports and the controller it switches off around the teleport.
namespace rp {

class Object;
class Points;

// Slot 1 or 2 of a singles match.
void LinkSinglesPlayer(Points& points, int slot, Object& body);
// Slot 1 to 4 of a doubles match.
void LinkDoublesPlayer(Points& points, int slot, Object& body);

}  // namespace rp
