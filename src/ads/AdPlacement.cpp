#include "ads/AdPlacement.h"

#include <array>

namespace rp {

glm::vec2 AdPlacementAnchor(BannerPosition code) {
  static constexpr std::array<glm::vec2, 7> kAnchors{{
      {0.5f, 1.0f},  // top
      {0.5f, 0.0f},  // bottom
      {0.0f, 1.0f},  // top left
      {1.0f, 1.0f},  // top right
      {0.0f, 0.0f},  // bottom left
      {1.0f, 0.0f},  // bottom right
      {0.5f, 0.5f},  // centre
  }};
  if (code < 0 || code >= static_cast<int>(kAnchors.size())) return kAnchors[0];
  return kAnchors[static_cast<std::size_t>(code)];
}

}  // namespace rp
