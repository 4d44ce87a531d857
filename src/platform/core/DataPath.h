#pragma once
// Where the game's own read-only data (data/*.toml) lives: $RALLYPOINT_DATA if set,
// else the source tree's data/ folder that the build recorded.
#include <filesystem>
#include <string_view>

namespace rp {

std::filesystem::path DataPath(std::string_view relative);

}  // namespace rp
