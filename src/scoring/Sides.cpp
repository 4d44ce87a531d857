/*
 * Maps a slot name to its side by exact, case-sensitive comparison, so an empty name gives None.
 */
#include "scoring/Sides.h"

namespace rp {

Side SideOfHitter(std::string_view slotName) {
  if (slotName == "Player1" || slotName == "Player3") return Side::Red;
  if (slotName == "Player2" || slotName == "Player4") return Side::Blue;
  return Side::None;
}

}  // namespace rp
