#pragma once
// The rule tables of data/players.toml. [rules.shot], [rules.control] and [rules.computer]
// hold what every class shares, with the field names of CourtPlayerRules.h; a class's
// [<Class>.rules.*] holds only the values it changes, over the shared table or, with
// `extends = "<Class>"` in [<Class>.rules], over that class's whole table.
//
// A wrong value is logged and the class keeps the value it would have without it. A class
// table that names a key that is no rule, extends a name that is no class, or whose parents
// lead back to itself is refused as a whole, logged with the class's name, and the class plays
// its fallback rules.
#include <span>
#include <string>
#include <string_view>

#include "players/CourtPlayerRules.h"
#include "players/DataReader.h"

namespace rp {

// Reads the tables of `layers`, each laid over the ones before it (the shipped file first, then
// a file that changes it). `fallback` gives the shared values a layer leaves out and the rules
// of a refused class; without one (reading the shipped file itself) every shared value must be
// given and a refused class plays the shared rules.
RuleTables ReadRuleTables(DataReader& reader, std::span<const DataNode> layers,
                          const RuleTables* fallback);

}  // namespace rp
