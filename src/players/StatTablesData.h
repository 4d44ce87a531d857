#pragma once
// The stat tables of data/players.toml. [characters] and [racquets] hold the values their rows
// share and, as sub-tables, the rows ([characters.singles1], [racquets.light]); [strength] holds
// the computer's shared strength rows and [<Class>.strength] what a class changes; [<Class>.stats]
// holds a class's fixed stats. A row gives only what it changes, over the shared values or, with
// `extends = "<row>"`, over that row of the same table.
//
// A value out of its range is logged and the row keeps the value it would have without it. A
// row that names a key that is no stat, extends a name that is no row, or whose parents lead
// back to itself is refused as a whole, logged with the row's name, and keeps its fallback
// values (the built-in row; reading the shipped file itself, the shared values).
#include <span>

#include "players/DataReader.h"
#include "players/PlayerStats.h"

namespace rp {

// Reads the tables of `layers`, each laid over the ones before it (the shipped file first, then
// a file that changes it). `fallback` gives what a layer leaves out and the rows of a refused
// one; without it (the shipped file itself) every shared value must be given.
StatTables ReadStatTables(DataReader& reader, std::span<const DataNode> layers, const StatTables* fallback);

}  // namespace rp
