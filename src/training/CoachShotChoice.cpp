/*
 * Both functions work from their arguments alone, the random draw included, so a test can feed
 * them fixed values.
 */
#include "training/CoachShotChoice.h"

#include <cmath>

namespace rp {
bool CoachCanReach(const glm::vec3& shuttle, int strokePossible, const ComputerRules& rules) {
  return std::fabs(shuttle.z) < rules.courtWidth && shuttle.x < rules.courtDepth && strokePossible == 1;
}

ShotKind CoachShotChoice(const EnabledFeeds& enabled, const IntDraw& draw) {
  // Without this exit, draws of 0..2 would repeat for ever.
  if (!enabled.clears && !enabled.smashes && !enabled.drops) return ShotKind::Clear;
  for (;;) {
    // A disabled type is redrawn, not replaced: with clears and drops enabled, a 1 is discarded
    // and both keep equal chances.
    switch (draw(0, 3)) {
      case 0:
        if (enabled.clears) return ShotKind::Clear;
        break;
      case 1:
        if (enabled.smashes) return ShotKind::Drive;
        break;
      case 2:
        if (enabled.drops) return ShotKind::Drop;
        break;
      default:
        // A draw outside 0..2 would loop for ever on a broken generator; take the clear.
        return enabled.clears ? ShotKind::Clear : (enabled.smashes ? ShotKind::Drive : ShotKind::Drop);
    }
  }
}

}  // namespace rp
