#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. StoreSandbox also points the stores at it so no test touches the real home.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/AtomicFile.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StorePaths.h"

namespace rp::test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("rp-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) + "-" +
             std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Names of everything in the folder (not recursive), sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Where the stores point between sandboxes: a temporary folder, never the real home. Nothing
// should be written there; tests that write use a StoreSandbox.
inline void PointStoresAwayFromHome() {
  const auto unused = std::filesystem::temp_directory_path() / ("rp-test-unused-" + std::to_string(::getpid()));
  StorePaths::Set(unused / "config", unused / "data");
}

// Config and data folders inside one temporary folder for the life of a test.
class StoreSandbox {
 public:
  StoreSandbox() {
    StorePaths::Set(folder_ / "config", folder_ / "data");
    SettingsStore::ResetForTests();
    PreferenceStore::ResetForTests();
  }
  ~StoreSandbox() {
    FailAtomicWritesAtForTests(AtomicWriteStep::None);
    SettingsStore::ResetForTests();
    PreferenceStore::ResetForTests();
    PointStoresAwayFromHome();
  }
  // As a new start of the game on the same folders: the stores open them afresh.
  void Reopen() {
    StorePaths::Set(config(), data());
    SettingsStore::ResetForTests();
    PreferenceStore::ResetForTests();
  }
  const TempFolder& folder() const { return folder_; }
  std::filesystem::path config() const { return StorePaths::configDir(); }
  std::filesystem::path data() const { return StorePaths::dataDir(); }

 private:
  TempFolder folder_;
};

}  // namespace rp::test
