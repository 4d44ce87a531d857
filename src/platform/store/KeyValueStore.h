#pragma once
// What the settings and preference stores share: the values of one key/value file in memory,
// a change that marks them for saving only when it changes something, an atomic save of the
// whole small file, and one process-wide store per config folder, read on first use and read
// again after StorePaths changes (unsaved values of the old store are dropped then).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/store/KeyValueFile.h"
#include "platform/store/StorePaths.h"

namespace rp {

class KeyValueStore {
 public:
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  // Writes the values when any changed since the last save. False (logged) when the write
  // failed; the values stay in memory and the next Save() tries again.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

 protected:
  // Reads the file at once; a missing file is an empty store.
  KeyValueStore(std::filesystem::path file, StoredKinds kinds);

  // The stored value of `key`, or nothing.
  const StoredValue* Find(std::string_view key) const;
  // Replaces the value; a value equal to the stored one changes nothing and needs no save.
  void Set(std::string_view key, StoredValue value);

 private:
  std::filesystem::path file_;
  StoredValues values_;
  bool dirty_ = false;
};

// The process-wide store of the class `Store` (whose file is Store::kFileName in the config
// folder), for StorePaths::configDir() as it is now.
template <class Store>
class ConfigFolderStore : public KeyValueStore {
 public:
  static Store& Instance() {
    if (!shared_ || generation_ != StorePaths::generation()) {
      shared_ = std::make_unique<Store>(StorePaths::configDir() / Store::kFileName);
      generation_ = StorePaths::generation();
    }
    return *shared_;
  }
  // Drops the process-wide store; the next Instance() reads the file again.
  static void ResetForTests() { shared_.reset(); }

 protected:
  using KeyValueStore::KeyValueStore;

 private:
  static inline std::unique_ptr<Store> shared_;
  static inline std::uint64_t generation_ = 0;
};

}  // namespace rp
