/*
 * Holds the string preferences in a map that the constructor loads and Save writes back whole.
 * SetString cleans the value, marks the map dirty if it changed and calls Save, which clears the
 * mark only once the file is written. Instance keeps one shared store and replaces it when the
 * StorePaths generation has changed.
 */
#include "platform/store/PreferenceStore.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/store/StorePaths.h"
#include "platform/store/Utf8.h"

namespace rp {
namespace {

struct Shared {
  std::unique_ptr<PreferenceStore> store;
  std::uint64_t generation = 0;
};

Shared& GetShared() {
  static Shared shared;
  return shared;
}

}  // namespace

// file_ is declared before values_, so it is already set when the load uses it; swapping the two
// members would break that.
PreferenceStore::PreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), values_(LoadKeyValueFile(file_, StoredKinds::Strings)) {}

PreferenceStore& PreferenceStore::Instance() {
  Shared& shared = GetShared();
  // Replacing the store destroys the old one, so a reference from an earlier Instance() call must
  // not be held across a StorePaths change.
  if (!shared.store || shared.generation != StorePaths::generation()) {
    shared.store = std::make_unique<PreferenceStore>(StorePaths::configDir() / kFileName);
    shared.generation = StorePaths::generation();
  }
  return *shared.store;
}

void PreferenceStore::ResetForTests() { GetShared().store.reset(); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(defaultValue);
  // The file holds only strings (anything else is a damaged file), so this always holds.
  return std::get<std::string>(found->second);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::string safe = SafeUtf8(value, kMaxValueBytes);
  if (safe != value) {
    Log::Error("Preference \"" + std::string(key) + "\": the value (" + std::to_string(value.size()) +
               " bytes) was cut to " + std::to_string(kMaxValueBytes) + " bytes or had bytes that are not UTF-8");
  }
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), StoredValue(std::move(safe)));
    dirty_ = true;
  } else if (std::get<std::string>(found->second) != safe) {
    found->second = std::move(safe);
    dirty_ = true;
  }
  // Called even when the value is the same, so a change whose earlier save failed is tried again.
  return Save();
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  if (!SaveKeyValueFile(file_, values_)) return false;
  dirty_ = false;
  return true;
}

}  // namespace rp
