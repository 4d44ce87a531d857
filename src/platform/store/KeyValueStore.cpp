/*
 * Holds one file's values in memory and tracks whether they differ from what was last loaded or
 * saved. Set raises the dirty flag, and a successful Save clears it.
 */
#include "platform/store/KeyValueStore.h"

#include <string>
#include <utility>

namespace rp {

// file_ is declared before values_, so it is already initialised when the load uses it.
KeyValueStore::KeyValueStore(std::filesystem::path file, StoredKinds kinds)
    : file_(std::move(file)), values_(LoadKeyValueFile(file_, kinds)) {}

const StoredValue* KeyValueStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void KeyValueStore::Set(std::string_view key, StoredValue value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    // Variants holding different types compare unequal, so integer 1 replaces true.
    found->second = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

bool KeyValueStore::Save() {
  if (!dirty_) return true;
  if (!SaveKeyValueFile(file_, values_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace rp
