#include "platform/core/DataPath.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace rp {
namespace {

// Every data folder holds the bindings; a folder without them is not the game's data.
bool HoldsGameData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "input.toml", error);
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

std::filesystem::path RunningExecutable() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path ChooseDataRoot(const std::filesystem::path& executable, const std::filesystem::path& installPrefixData,
                                     const std::filesystem::path& buildDir, const std::filesystem::path& sourceData) {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::weakly_canonical(executable, error);
  const std::filesystem::path besideBin = exe.parent_path().parent_path() / "share" / "rallypoint";
  if (!exe.empty() && HoldsGameData(besideBin)) return besideBin;
  // A program of the build folder reads the tree it was built from, not a copy installed earlier.
  const std::filesystem::path build = std::filesystem::weakly_canonical(buildDir, error);
  if (IsInside(exe, build) && HoldsGameData(sourceData)) return sourceData;
  if (HoldsGameData(installPrefixData)) return installPrefixData;
  // Nothing found: the installed place, so the loaders' messages name where the data belongs.
  return exe.empty() ? installPrefixData : besideBin;
}

std::filesystem::path DataRoot() {
  const char* overridden = std::getenv("RALLYPOINT_DATA");
  if (overridden && *overridden) return overridden;
  // The executable does not move while it runs.
  static const std::filesystem::path chosen =
      ChooseDataRoot(RunningExecutable(), RP_INSTALL_DATA_DIR, RP_BUILD_DIR, RP_DATA_DIR);
  return chosen;
}

std::filesystem::path DataPath(std::string_view relative) { return DataRoot() / std::filesystem::path(relative); }

}  // namespace rp
