#pragma once
// Decisions of a doubles computer player that the rule table cannot express: who of two
// partners goes for the shuttle. Plain functions; the per-slot differences come in as values
// (DoublesSlotRules).
#include <string_view>

#include <glm/glm.hpp>

namespace rp {

// Strictly nearer the opponents' aim point (X, 0, Z) than the partner; three-dimensional
// distances, so the bodies' heights count. An exact tie is false for both partners.
bool ThisBotIsCloser(const glm::vec3& own, const glm::vec3& partner, float aimX, float aimZ);

// Goes for the shuttle: the opponents hit last, it is the nearer partner and the partner is
// not the one who must return the serve; or it is that receiver itself.
bool GoesForShuttle(bool opponentsHitLast, bool closer, int receiver, int ownSlot, int partnerSlot);

}  // namespace rp
