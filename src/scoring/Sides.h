#pragma once
// The two sides of the court. Red holds slots 1 and 3 on x < 0, Blue slots 2 and 4 on x > 0;
// the slot names are what court players write into the referee's last hitter.
#include <string_view>

namespace rp {

enum class Side { None, Red, Blue };

// Red for 1 and 3, Blue for 2 and 4, None otherwise.
constexpr Side SideOfSlot(int slot) {
  if (slot == 1 || slot == 3) return Side::Red;
  if (slot == 2 || slot == 4) return Side::Blue;
  return Side::None;
}

// "Player1".."Player4" to its side; any other text to None.
Side SideOfHitter(std::string_view slotName);

}  // namespace rp
