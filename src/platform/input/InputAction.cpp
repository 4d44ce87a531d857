/*
 * Finds an action by scanning kActionNames, whose order must match the enum's.
 */
#include "platform/input/InputAction.h"

namespace rp {

std::optional<Action> ActionFromName(std::string_view name) {
  for (int i = 0; i < kActionCount; ++i)
    if (kActionNames[i] == name) return static_cast<Action>(i);
  return std::nullopt;
}

}  // namespace rp
