#pragma once
// The coach's own decisions, as plain functions: whether a falling feed is in reach and which
// of the enabled shot types it plays. Its aim point is the computer's draw with its own rule
// table (any marker of the row).
#include <glm/glm.hpp>

#include "players/CourtPlayerRules.h"
#include "players/Shot.h"
#include "players/ShotModel.h"

namespace rp {

struct EnabledFeeds {
  bool clears = false;
  bool smashes = false;  // the shot set's drive: from the overhead zone it is a smash
  bool drops = false;
};

// The shuttle is inside one of the coach's racquet zones, nearer the centre line than the
// rules' court width and short of their court depth (3.5 and 8.95 for the coach).
bool CoachCanReach(const glm::vec3& shuttle, int strokePossible, const ComputerRules& rules);
// Uniform among the enabled types (draw 0..2 until an enabled one comes up); the clear when
// none is enabled.
ShotKind CoachShotChoice(const EnabledFeeds& enabled, const IntDraw& draw);

}  // namespace rp
