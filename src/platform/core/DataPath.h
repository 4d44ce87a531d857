#pragma once
// Where the game's own read-only data (data/*.toml) lives. In order:
//   1. $RALLYPOINT_DATA, when set;
//   2. share/rallypoint beside the executable's bin/ folder (an installed copy, wherever it was
//      unpacked or moved);
//   3. the source tree's data/ folder, only for a program that runs from the build folder;
//   4. share/rallypoint under the prefix the build was configured to install into.
// An installed game therefore never reads the source tree, even on the machine it was built on.
#include <filesystem>
#include <string_view>

namespace rp {

std::filesystem::path DataPath(std::string_view relative);

// The folder DataPath reads from, worked out as above.
std::filesystem::path DataRoot();

// The same choice for a given executable, for tests: `installPrefixData`, `buildDir` and
// `sourceData` stand for the folders recorded at build time.
std::filesystem::path ChooseDataRoot(const std::filesystem::path& executable, const std::filesystem::path& installPrefixData,
                                     const std::filesystem::path& buildDir, const std::filesystem::path& sourceData);

}  // namespace rp
