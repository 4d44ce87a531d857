#pragma once
// Where a banner of a screen position code sits: the anchor of its placeholder rectangle,
// x from the left edge (0) to the right (1), y from the bottom (0) to the top (1).
#include <glm/glm.hpp>

#include "platform/ads/BannerAdService.h"

namespace rp {

// 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left, 5 bottom right, 6 centre;
// any other code is placed as top.
glm::vec2 AdPlacementAnchor(BannerPosition code);

}  // namespace rp
