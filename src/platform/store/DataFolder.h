#pragma once
// The per-application persistent data folder for the game's own files (the progression
// file). It is created on the first write (WriteFileAtomically creates missing folders).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/StorePaths.h"

namespace rp {

inline const std::filesystem::path& DataFolder() { return StorePaths::dataDir(); }

// The folder joined with "/" to the file name: the one spelling used in paths and log lines.
inline std::string DataFolderFile(std::string_view fileName) {
  return DataFolder().string() + "/" + std::string(fileName);
}

}  // namespace rp
