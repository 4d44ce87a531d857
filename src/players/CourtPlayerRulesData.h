#pragma once
// Each court-player class's rule table in data/players.toml: [<Class>.rules.shot],
// [<Class>.rules.control] and [<Class>.rules.computer], with the field names of
// CourtPlayerRules.h. A missing value keeps the class's built-in one; a wrong one is logged
// and keeps it too.
#include <string_view>

#include "players/CourtPlayerRules.h"
#include "players/DataReader.h"

namespace rp {

// Reads the class's [<Class>.rules] over `rules`.
void ReadCourtPlayerRules(DataReader& reader, const toml::table& root, std::string_view className,
                          CourtPlayerRules& rules);

}  // namespace rp
