/*
 * Joins relative paths to a root looked up on each call; an empty environment value counts as
 * unset.
 */
#include "platform/core/DataPath.h"

#include <cstdlib>

namespace rp {

std::filesystem::path DataPath(std::string_view relative) {
  const char* overridden = std::getenv("RALLYPOINT_DATA");
  const std::filesystem::path root = (overridden && *overridden) ? overridden : RP_DATA_DIR;
  return root / std::filesystem::path(relative);
}

}  // namespace rp
